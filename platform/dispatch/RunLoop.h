#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace dispatch {

// The main thread's run loop: it runs the main queue's tasks as they are posted, and sleeps
// in one poll() until there is work: a posted task, a stop, a readable source, or (for
// runUntil) its deadline. An idle loop does not wake.
//
// Each pass runs the queued tasks, then the before-waiting observers, then sleeps.
class RunLoop {
  public:
    // Runs until stop() is called (from any thread, or from a task). A stop requested while
    // no run() is under way ends the next one after its first pass.
    static void run();
    // Ends run() once the pass under way (its tasks, then the observers) is done, without
    // waiting again.
    static void stop();
    // Runs the loop until the condition holds or the timeout passes; true when it held.
    // The condition is checked on the main thread after each pass: at once when tasks are
    // posted, and at least every 10 ms, since it may be changed by another thread that posts
    // nothing. run()'s stop does not end it.
    static bool runUntil(const std::function<bool()>& condition,
                         std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Runs what is queued now (and what that posts), then the observers, and returns.
    static void runPending();
    // Work the loop does each time it has run the queued tasks, before it waits again (the
    // UI lays out its windows there). Observers are added for the life of the process.
    static void addBeforeWaitingObserver(std::function<void()> observer);

    // Another source of events joins the loop's one wait: whenever the descriptor is
    // readable the loop calls onReadable on the main thread, then runs a pass (tasks,
    // observers). onReadable must consume what made the descriptor readable (read the
    // event, the byte, the message), or the loop wakes again at once. The caller keeps the
    // descriptor open until removeSource(). Main thread only; one handler per descriptor.
    static void addSource(int descriptor, std::function<void()> onReadable);
    static void removeSource(int descriptor);

    // How many times the loop has gone to sleep since the process began: lets a test or a
    // measurement see that it slept, or that an idle loop stays asleep.
    static std::uint64_t sleepCount();

  private:
    static void drainAndObserve();
    // Sleeps until there is work or the deadline passes, then calls the handlers of the
    // sources that became readable.
    static void waitForWork(std::optional<std::chrono::steady_clock::time_point> deadline);

    static std::atomic<bool> stopRequested_;
    static std::atomic<std::uint64_t> sleeps_;
};

}  // namespace dispatch
