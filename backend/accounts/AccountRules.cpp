/*
 * Checks sign-up fields, returning a refusal message or none, and makes the lowercase keys for
 * comparing addresses and user names. Address and user name checks work on bytes. The password
 * check counts code points of the password in PasswordHasher::canonical form, the form that gets
 * hashed.
 */
#include "backend/accounts/AccountRules.h"

#include <algorithm>
#include <cstring>

#include "backend/security/PasswordHasher.h"

namespace backend::rules {

namespace {

constexpr std::size_t longestEmail = 254;
constexpr std::size_t longestLocalPart = 64;
constexpr std::size_t shortestUsername = 3;
constexpr std::size_t longestUsername = 30;
constexpr std::size_t shortestPassword = 8;
constexpr std::size_t longestPassword = 256;

// Only A to Z change; every other byte is kept, so "Ä" and "ä" give different keys.
std::string lowercaseASCII(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
    });
    return text;
}

bool allowedInAddress(unsigned char c) {
    // Refuses space and every byte below it, DEL and the listed punctuation; bytes from 0x80 up
    // pass.
    return c > ' ' && c != 0x7f && std::strchr("()<>[]:;,\\\"", c) == nullptr;
}

// Counts bytes that are not UTF-8 continuation bytes (10xxxxxx): "é" as C3 A9 counts 1.
std::size_t codePoints(const std::string& utf8) {
    return static_cast<std::size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](unsigned char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

std::optional<std::string> emailProblem(const std::string& email) {
    const std::string invalid = "Please enter a valid email address.";
    const auto at = email.find('@');
    // at is the local part's length in bytes, so at == 0 is an empty local part; a second "@"
    // anywhere later is refused.
    if (email.size() > longestEmail || at == std::string::npos || at == 0 ||
        at > longestLocalPart || email.find('@', at + 1) != std::string::npos ||
        !std::all_of(email.begin(), email.end(), allowedInAddress)) {
        return invalid;
    }
    const std::string domain = email.substr(at + 1);
    const auto dot = domain.find('.');
    if (dot == std::string::npos || domain.front() == '.' || domain.back() == '.' ||
        domain.find("..") != std::string::npos) {
        return invalid;
    }
    return std::nullopt;
}

std::optional<std::string> usernameProblem(const std::string& username) {
    const bool allowed = std::all_of(username.begin(), username.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '.' || c == '-' || c == '_';
    });
    // An empty name passes the character test, since all_of is true on nothing, and is refused by
    // the length.
    if (!allowed || username.size() < shortestUsername || username.size() > longestUsername) {
        return "Usernames are 3 to 30 letters, digits, dots, hyphens or underscores.";
    }
    return std::nullopt;
}

std::optional<std::string> passwordProblem(const std::string& password) {
    const std::size_t length = codePoints(PasswordHasher::canonical(password));
    if (length < shortestPassword || length > longestPassword) {
        return "Passwords are 8 to 256 characters.";
    }
    return std::nullopt;
}

std::string emailKey(const std::string& email) {
    return lowercaseASCII(email);
}

std::string usernameKey(const std::string& username) {
    return lowercaseASCII(username);
}

}  // namespace backend::rules
