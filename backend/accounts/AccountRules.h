#pragma once

#include <optional>
#include <string>

namespace backend {

// What the backend accepts as an e-mail address, a user name and a password, with the
// message a refusal carries, and the forms in which addresses and names are compared.
namespace rules {

// The refusal of the address, or none when it is acceptable: one "@" between a local part
// and a domain with a dot, no blanks or control characters, at most 254 bytes.
std::optional<std::string> emailProblem(const std::string& email);
// User names are 3 to 30 ASCII letters, digits, dots, hyphens or underscores.
std::optional<std::string> usernameProblem(const std::string& username);
// Passwords are 8 to 256 characters (code points, in normal form C).
std::optional<std::string> passwordProblem(const std::string& password);

// Addresses and user names are unique, and found, without regard to ASCII case.
std::string emailKey(const std::string& email);
std::string usernameKey(const std::string& username);

}  // namespace rules

}  // namespace backend
