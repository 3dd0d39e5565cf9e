#include "dispatch/RunLoop.h"

#include <poll.h>

#include <algorithm>
#include <vector>

#include "dispatch/MainQueue.h"

namespace dispatch {

std::atomic<bool> RunLoop::stopRequested_{false};
std::atomic<std::uint64_t> RunLoop::sleeps_{0};

namespace {

// Touched on the main thread only.
std::vector<std::function<void()>>& observers() {
    static std::vector<std::function<void()>> list;
    return list;
}

struct Source {
    int descriptor;
    std::function<void()> onReadable;
};

// Touched on the main thread only.
std::vector<Source>& sources() {
    static std::vector<Source> list;
    return list;
}

}  // namespace

void RunLoop::addBeforeWaitingObserver(std::function<void()> observer) {
    observers().push_back(std::move(observer));
}

void RunLoop::addSource(int descriptor, std::function<void()> onReadable) {
    removeSource(descriptor);
    sources().push_back({descriptor, std::move(onReadable)});
}

void RunLoop::removeSource(int descriptor) {
    std::erase_if(sources(), [descriptor](const Source& s) { return s.descriptor == descriptor; });
}

std::uint64_t RunLoop::sleepCount() {
    return sleeps_;
}

void RunLoop::drainAndObserve() {
    MainQueue::shared().drain();
    for (const auto& observer : observers()) {
        observer();
    }
}

void RunLoop::waitForWork(std::optional<std::chrono::steady_clock::time_point> deadline) {
    std::vector<pollfd> descriptors{{MainQueue::shared().wakeDescriptor(), POLLIN, 0}};
    for (const auto& source : sources()) {
        descriptors.push_back({source.descriptor, POLLIN, 0});
    }
    int timeoutMs = -1;
    if (deadline) {
        // Rounded up, so the loop does not wake just before the deadline to sleep again.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(
            *deadline - std::chrono::steady_clock::now());
        timeoutMs = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
    }
    ++sleeps_;
    if (poll(descriptors.data(), descriptors.size(), timeoutMs) <= 0) {
        return;  // the deadline, or a signal handler ran
    }
    // The main queue's descriptor is cleared by the pass that follows. A handler may add or
    // remove sources, so each is looked up again before it is called.
    for (std::size_t i = 1; i < descriptors.size(); ++i) {
        if (descriptors[i].revents == 0) {
            continue;
        }
        auto found = std::ranges::find(sources(), descriptors[i].fd, &Source::descriptor);
        if (found != sources().end()) {
            auto onReadable = found->onReadable;
            onReadable();
        }
    }
}

void RunLoop::run() {
    for (;;) {
        drainAndObserve();
        if (stopRequested_.exchange(false)) {
            return;
        }
        waitForWork(std::nullopt);
    }
}

void RunLoop::stop() {
    stopRequested_ = true;
    // The loop checks for a stop after each pass; one sleeping (or about to) must wake to
    // see it.
    MainQueue::shared().wake();
}

bool RunLoop::runUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        drainAndObserve();
        if (condition()) {
            return true;
        }
        const auto now = Clock::now();
        if (now >= deadline) {
            return false;
        }
        waitForWork(std::min(deadline, now + std::chrono::milliseconds(10)));
    }
}

void RunLoop::runPending() {
    drainAndObserve();
}

}  // namespace dispatch
