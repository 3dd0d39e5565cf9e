#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>

#include "backend/accounts/Clock.h"

namespace backend {

// At most `limit` attempts per key (an account, an address) in a window of time that starts
// at the key's first attempt; once they are used up, further attempts are refused until the
// window has passed. Kept in memory: a restart forgives. Safe from any thread.
class RateLimiter {
  public:
    RateLimiter(int limit, std::chrono::seconds window, Clock clock);

    // Counts an attempt for the key; false, without counting, when none is left.
    bool attempt(const std::string& key);
    // Forgets the key's attempts (after a success).
    void forget(const std::string& key);

  private:
    struct Window {
        std::chrono::system_clock::time_point start;
        int attempts = 0;
    };

    // Drops the windows that have passed, so that the map does not grow without end.
    void pruneLocked(std::chrono::system_clock::time_point now);

    const int limit_;
    const std::chrono::seconds window_;
    const Clock clock_;
    std::mutex mutex_;
    std::map<std::string, Window> windows_;
};

}  // namespace backend
