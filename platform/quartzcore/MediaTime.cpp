/*
 * Reads the steady clock in seconds; its zero point is unspecified, so only differences between
 * readings mean anything.
 */
#include "quartzcore/MediaTime.h"

#include <chrono>

namespace quartzcore {

double currentMediaTime() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

}  // namespace quartzcore
