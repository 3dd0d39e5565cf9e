/*
 * sodium_init returns 1 when already started, so only a negative result fails.
 */
#include "backend/security/Sodium.h"

#include <sodium.h>

#include <stdexcept>

namespace backend {

void requireSodium() {
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium cannot start");
    }
}

}  // namespace backend
