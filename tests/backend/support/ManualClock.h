#pragma once

#include <atomic>
#include <chrono>
#include <memory>

#include "backend/accounts/Clock.h"

namespace backendtest {

// A clock that stands still until the test moves it, so that fifteen minutes pass at once.
// Copies of clock() follow every later move.
class ManualClock {
  public:
    backend::Clock clock() const {
        return [now = now_] {
            return std::chrono::system_clock::time_point(std::chrono::seconds(now->load()));
        };
    }
    void advance(std::chrono::seconds by) { *now_ += by.count(); }

  private:
    // A fixed start: 2026-01-01T00:00:00Z.
    std::shared_ptr<std::atomic<long long>> now_ =
        std::make_shared<std::atomic<long long>>(1767225600);
};

}  // namespace backendtest
