#include "dispatch/RunLoop.h"

#include <vector>

#include "dispatch/MainQueue.h"

namespace dispatch {

std::atomic<bool> RunLoop::stopRequested_{false};

namespace {
// Touched on the main thread only.
std::vector<std::function<void()>>& observers() {
    static std::vector<std::function<void()>> list;
    return list;
}
}  // namespace

void RunLoop::addBeforeWaitingObserver(std::function<void()> observer) {
    observers().push_back(std::move(observer));
}

void RunLoop::drainAndObserve() {
    MainQueue::shared().drain();
    for (const auto& observer : observers()) {
        observer();
    }
}

void RunLoop::run() {
    stopRequested_ = false;
    MainQueue& queue = MainQueue::shared();
    while (!stopRequested_) {
        drainAndObserve();
        queue.waitForTask(std::chrono::milliseconds(50));
    }
    drainAndObserve();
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
        drainAndObserve();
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

void RunLoop::runPending() {
    drainAndObserve();
}

}  // namespace dispatch
