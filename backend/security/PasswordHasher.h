#pragma once

#include <string>

#include "backend/security/PasswordCost.h"

namespace backend {

// Argon2id password hashes in libsodium's self-describing text form (algorithm, cost and
// salt travel with the hash). A password is brought to Unicode normal form C first, so two
// canonically equivalent spellings of it (a precomposed "é" or "e" with a combining accent)
// are one password, as the app's own comparison of the two typed passwords has it.
// Safe from any thread.
class PasswordHasher {
  public:
    explicit PasswordHasher(PasswordCost cost);

    // The password's hash with a fresh salt. Throws std::runtime_error when the memory
    // cannot be had.
    std::string hash(const std::string& password) const;
    // Whether the password is the one the stored hash was made from.
    bool verify(const std::string& storedHash, const std::string& password) const;
    // Whether the stored hash was made at another cost than this hasher's, so that a
    // sign-in that knows the password should store a fresh hash.
    bool needsRehash(const std::string& storedHash) const;

    // The password in normal form C (UTF-8 in, UTF-8 out).
    static std::string canonical(const std::string& password);

  private:
    PasswordCost cost_;
};

}  // namespace backend
