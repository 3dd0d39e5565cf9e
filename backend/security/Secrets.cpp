/*
 * Draws tokens and codes from libsodium's random source and digests secrets with unkeyed BLAKE2b;
 * each function that calls the library starts it first.
 */
#include "backend/security/Secrets.h"

#include <sodium.h>

#include <cstdio>

#include "backend/security/Sodium.h"

namespace backend::secrets {

std::string newToken() {
    requireSodium();
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    // Two hex digits per byte plus the NUL that sodium_bin2hex writes: 65 characters.
    char hex[2 * sizeof bytes + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    return hex;
}

std::string newCode() {
    requireSodium();
    char code[7];
    // randombytes_uniform gives 0 to 999999 without modulo bias, and %06u pads, so 4217 becomes
    // "004217".
    std::snprintf(code, sizeof code, "%06u", randombytes_uniform(1000000));
    return code;
}

std::string digest(const std::string& secret) {
    requireSodium();
    unsigned char out[crypto_generichash_BYTES];
    crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(secret.data()),
                       secret.size(), nullptr, 0);
    // Raw bytes, not text: the string can hold NULs.
    return std::string(reinterpret_cast<const char*>(out), sizeof out);
}

bool sameDigest(const std::string& a, const std::string& b) {
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace backend::secrets
