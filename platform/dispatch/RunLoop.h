#pragma once

#include <atomic>
#include <chrono>
#include <functional>

namespace dispatch {

// The main thread's run loop: it runs the main queue's tasks as they are posted.
class RunLoop {
  public:
    // Runs until stop() is called (from any thread, or from a task).
    static void run();
    static void stop();
    // Runs the loop until the condition holds or the timeout passes; true when it held.
    // The condition is checked on the main thread between tasks.
    static bool runUntil(const std::function<bool()>& condition,
                         std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Runs what is queued now (and what that posts) and returns.
    static void runPending();
    // Work the loop does each time it has run the queued tasks, before it waits again (the
    // UI lays out its windows there). Observers are added for the life of the process.
    static void addBeforeWaitingObserver(std::function<void()> observer);

  private:
    static void drainAndObserve();

    static std::atomic<bool> stopRequested_;
};

}  // namespace dispatch
