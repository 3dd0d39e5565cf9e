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

private:
    static std::atomic<bool> stopRequested_;
};

}  // namespace dispatch
