/*
 * Hashes and checks passwords in libsodium's Argon2id string format after normalising each one to
 * Unicode NFC, so two encodings of the same text hash alike. The cost given at construction
 * applies to new hashes and to needsRehash. verify uses the parameters encoded in the stored hash
 * itself.
 */
#include "backend/security/PasswordHasher.h"

#include <sodium.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <stdexcept>

#include "backend/security/Sodium.h"

namespace backend {

PasswordHasher::PasswordHasher(PasswordCost cost) : cost_(cost) {
    requireSodium();
}

std::string PasswordHasher::hash(const std::string& password) const {
    const std::string text = canonical(password);
    // crypto_pwhash_STRBYTES leaves room for the encoded hash and its terminating NUL, so
    // returning stored yields the whole string.
    char stored[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(stored, text.data(), text.size(), cost_.operations, cost_.memoryBytes,
                              crypto_pwhash_ALG_ARGON2ID13) != 0) {
        throw std::runtime_error("cannot hash a password: out of memory");
    }
    return stored;
}

bool PasswordHasher::verify(const std::string& storedHash, const std::string& password) const {
    const std::string text = canonical(password);
    return crypto_pwhash_str_verify(storedHash.c_str(), text.data(), text.size()) == 0;
}

bool PasswordHasher::needsRehash(const std::string& storedHash) const {
    return crypto_pwhash_str_needs_rehash(storedHash.c_str(), cost_.operations,
                                          cost_.memoryBytes) != 0;
}

// For example, "e" followed by a combining acute accent becomes the single code point "é", so a
// password typed either way verifies.
std::string PasswordHasher::canonical(const std::string& password) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) {
        throw std::runtime_error("cannot load Unicode normalisation data");
    }
    const icu::UnicodeString normal =
        nfc->normalize(icu::UnicodeString::fromUTF8(password), status);
    if (U_FAILURE(status)) {
        throw std::runtime_error("cannot normalise a password");
    }
    std::string text;
    normal.toUTF8String(text);
    return text;
}

}  // namespace backend
