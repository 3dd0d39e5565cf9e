#include "dispatch/RunLoop.h"

#include "dispatch/MainQueue.h"

namespace dispatch {

std::atomic<bool> RunLoop::stopRequested_{false};

void RunLoop::run() {
    stopRequested_ = false;
    MainQueue& queue = MainQueue::shared();
    while (!stopRequested_) {
        queue.drain();
        queue.waitForTask(std::chrono::milliseconds(50));
    }
    queue.drain();
}

void RunLoop::stop() {
    stopRequested_ = true;
    // Wake the loop if it is waiting.
    MainQueue::shared().async([] {});
}

bool RunLoop::runUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    MainQueue& queue = MainQueue::shared();
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        queue.drain();
        if (condition()) {
            return true;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            return false;
        }
        queue.waitForTask(std::min<std::chrono::steady_clock::duration>(
            deadline - now, std::chrono::milliseconds(10)));
    }
}

void RunLoop::runPending() { MainQueue::shared().drain(); }

}  // namespace dispatch
