#include "dispatch/MainQueue.h"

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

void MainQueue::async(Task task) {
    // Notified under the lock: once the main thread has taken the task, the poster is done
    // with the condition variable too, so the queue can be destroyed at exit without racing
    // a notify still under way on another thread.
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    posted_.notify_all();
}

std::size_t MainQueue::drain() {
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

bool MainQueue::waitForTask(std::chrono::steady_clock::duration timeout) {
    std::unique_lock lock(mutex_);
    return posted_.wait_for(lock, timeout, [this] { return !tasks_.empty(); });
}

std::size_t MainQueue::pendingCount() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

}  // namespace dispatch
