#include "dispatch/MainQueue.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>
#include <thread>

namespace dispatch {

namespace {
// Static initialisation runs on the thread that starts the program.
const std::thread::id mainThreadId = std::this_thread::get_id();
}  // namespace

bool isMainThread() {
    return std::this_thread::get_id() == mainThreadId;
}

MainQueue& MainQueue::shared() {
    static MainQueue queue;
    return queue;
}

MainQueue::MainQueue() : wakeDescriptor_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (wakeDescriptor_ < 0) {
        throw std::system_error(errno, std::generic_category(), "eventfd");
    }
}

MainQueue::~MainQueue() {
    close(wakeDescriptor_);
}

void MainQueue::async(Task task) {
    // Signalled under the lock: once the main thread has taken the task, the poster is done
    // with the descriptor too, so the queue can be destroyed at exit without racing a write
    // still under way on another thread.
    std::lock_guard lock(mutex_);
    const bool wasEmpty = tasks_.empty();
    tasks_.push_back(std::move(task));
    // A queue that was not empty has been signalled already, and drain() has yet to take
    // its tasks.
    if (wasEmpty) {
        wake();
    }
}

void MainQueue::wake() {
    const std::uint64_t one = 1;
    // Only a full counter (2^64 - 2 wakes never cleared) makes this fail, and that
    // descriptor is readable anyway.
    [[maybe_unused]] auto written = write(wakeDescriptor_, &one, sizeof one);
}

std::size_t MainQueue::drain() {
    // Cleared before the queue is looked at: a task posted from here on signals again.
    std::uint64_t count = 0;
    [[maybe_unused]] auto read = ::read(wakeDescriptor_, &count, sizeof count);
    std::size_t ran = 0;
    for (;;) {
        Task task;
        {
            std::lock_guard lock(mutex_);
            if (tasks_.empty()) {
                return ran;
            }
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        task();
        ++ran;
    }
}

std::size_t MainQueue::pendingCount() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

}  // namespace dispatch
