#pragma once

#include <string>

namespace backend {

// Secrets the backend hands out, from the system's secure random source, and the digests
// it keeps of them in their place: a stolen database file holds no usable token.
namespace secrets {

// A bearer token: 32 random bytes as 64 lowercase hexadecimal digits.
std::string newToken();
// A one-time code: six decimal digits, each value equally likely.
std::string newCode();
// A BLAKE2b digest (32 bytes) of the secret, for storing and looking up.
std::string digest(const std::string& secret);
// Equality of two digests in a time that does not depend on where they differ.
bool sameDigest(const std::string& a, const std::string& b);

}  // namespace secrets

}  // namespace backend
