/*
 * Implements a one-shot timer on a timerfd that the run loop waits on. Arming sets only the first
 * expiry. When the descriptor turns readable, the loop's callback drains the count and calls fire
 * once. scheduleAfter counts from now, while scheduleAt takes an absolute time on the clock given
 * at construction.
 */
#include "desktop/RunLoopTimer.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "dispatch/RunLoop.h"

namespace desktop {

RunLoopTimer::RunLoopTimer(clockid_t clock, std::function<void()> fire)
    : descriptor_(timerfd_create(clock, TFD_NONBLOCK | TFD_CLOEXEC)), fire_(std::move(fire)) {
    if (descriptor_ < 0) {
        throw std::runtime_error("timerfd_create failed");
    }
    dispatch::RunLoop::addSource(descriptor_, [this] {
        std::uint64_t expirations = 0;
        if (read(descriptor_, &expirations, sizeof expirations) != sizeof expirations) {
            return;  // cancelled or moved after it became readable
        }
        // Cleared before fire_ so that the callback may arm the timer again.
        scheduled_ = false;
        fire_();
    });
}

RunLoopTimer::~RunLoopTimer() {
    dispatch::RunLoop::removeSource(descriptor_);
    close(descriptor_);
}

void RunLoopTimer::scheduleAfter(double seconds) {
    arm(seconds, 0);
}

void RunLoopTimer::scheduleAt(double time) {
    arm(time, TFD_TIMER_ABSTIME);
}

void RunLoopTimer::cancel() {
    const itimerspec off{};
    timerfd_settime(descriptor_, 0, &off, nullptr);
    scheduled_ = false;
}

void RunLoopTimer::arm(double seconds, int flags) {
    // An all-zero time would disarm the timer: the earliest is one nanosecond away.
    const double at = std::max(seconds, 1e-9);
    const double whole = std::floor(at);
    itimerspec when{};
    when.it_value.tv_sec = static_cast<time_t>(whole);
    // The cast truncates, so this floor keeps a tiny wait nonzero: 1.25 s gives 1 s and 250000000
    // ns.
    when.it_value.tv_nsec = std::max(1L, static_cast<long>((at - whole) * 1e9));
    timerfd_settime(descriptor_, flags, &when, nullptr);
    scheduled_ = true;
}

}  // namespace desktop
