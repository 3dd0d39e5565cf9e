#pragma once

#include <ctime>
#include <functional>

namespace desktop {

// A one-shot timer that joins the main run loop's one wait (a timerfd added as a source), so
// the loop wakes for it and for nothing else: it fires only when scheduled. Main thread only.
class RunLoopTimer {
  public:
    // `clock` is CLOCK_MONOTONIC for intervals, CLOCK_REALTIME to fire at a wall-clock time.
    RunLoopTimer(clockid_t clock, std::function<void()> fire);
    ~RunLoopTimer();
    RunLoopTimer(const RunLoopTimer&) = delete;
    RunLoopTimer& operator=(const RunLoopTimer&) = delete;

    // Fires once, that many seconds from now; replaces what was scheduled.
    void scheduleAfter(double seconds);
    // Fires once when the timer's clock reads `time` (seconds since its epoch).
    void scheduleAt(double time);
    void cancel();
    bool isScheduled() const { return scheduled_; }

  private:
    void arm(double seconds, int flags);

    int descriptor_;
    bool scheduled_ = false;
    std::function<void()> fire_;
};

}  // namespace desktop
