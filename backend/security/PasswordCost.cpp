/*
 * Builds the three named Argon2 cost levels from libsodium's constants and maps a name to one of
 * them. named() compares exactly, so "Interactive" gives none.
 */
#include "backend/security/PasswordCost.h"

#include <sodium.h>

namespace backend {

PasswordCost PasswordCost::interactive() {
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

PasswordCost PasswordCost::moderate() {
    return {crypto_pwhash_OPSLIMIT_MODERATE, crypto_pwhash_MEMLIMIT_MODERATE};
}

PasswordCost PasswordCost::minimum() {
    // Uses the argon2id-specific minimum constants, where the two levels above use the generic
    // ones.
    return {crypto_pwhash_argon2id_OPSLIMIT_MIN, crypto_pwhash_argon2id_MEMLIMIT_MIN};
}

std::optional<PasswordCost> PasswordCost::named(const std::string& name) {
    if (name == "interactive") {
        return interactive();
    }
    if (name == "moderate") {
        return moderate();
    }
    if (name == "minimum") {
        return minimum();
    }
    return std::nullopt;
}

}  // namespace backend
