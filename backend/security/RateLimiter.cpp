/*
 * Keeps one window per key in a map guarded by one mutex. attempt drops the key's window once it
 * has passed, opens a new one starting now when none is left, and counts the attempt only while it
 * is under the limit; forget erases the key outright.
 */
#include "backend/security/RateLimiter.h"

namespace backend {

namespace {

// Past this many keys, passed windows are dropped before a new one is added.
constexpr std::size_t pruneAbove = 4096;

}  // namespace

RateLimiter::RateLimiter(int limit, std::chrono::seconds window, Clock clock)
    : limit_(limit), window_(window), clock_(std::move(clock)) {}

bool RateLimiter::attempt(const std::string& key) {
    const auto now = clock_();
    std::lock_guard lock(mutex_);
    auto found = windows_.find(key);
    // A window ends exactly window_ after its start, so with 60 seconds an attempt at start plus
    // 60 s opens a fresh window.
    if (found != windows_.end() && now - found->second.start >= window_) {
        windows_.erase(found);
        found = windows_.end();
    }
    if (found == windows_.end()) {
        // Pruning runs only when a key is added, and the map stays above the bound when every
        // window is still live.
        if (windows_.size() >= pruneAbove) {
            pruneLocked(now);
        }
        found = windows_.emplace(key, Window{now, 0}).first;
    }
    // With a limit of 5 the first five attempts pass and the sixth returns false; a refusal
    // neither counts nor moves the window's start.
    if (found->second.attempts >= limit_) {
        return false;
    }
    ++found->second.attempts;
    return true;
}

void RateLimiter::forget(const std::string& key) {
    std::lock_guard lock(mutex_);
    windows_.erase(key);
}

void RateLimiter::pruneLocked(std::chrono::system_clock::time_point now) {
    std::erase_if(windows_, [&](const auto& entry) { return now - entry.second.start >= window_; });
}

}  // namespace backend
