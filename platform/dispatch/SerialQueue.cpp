/*
 * Runs posted tasks in order on one worker thread. async() appends a task under the mutex and
 * wakes run(); sync() blocks on a promise that its task fulfils. The destructor sets stopping_ and
 * joins the thread.
 */
#include "dispatch/SerialQueue.h"

#include <future>

namespace dispatch {

SerialQueue::SerialQueue(std::string label) : label_(std::move(label)) {
    // The thread starts in the body, after every member, thread_ included, has been set up.
    thread_ = std::thread([this] { run(); });
}

SerialQueue::~SerialQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    posted_.notify_all();
    thread_.join();
}

void SerialQueue::async(Task task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    posted_.notify_all();
}

void SerialQueue::sync(const Task& task) {
    std::promise<void> done;
    async([&] {
        task();
        done.set_value();
    });
    done.get_future().wait();
}

bool SerialQueue::isCurrent() const {
    return std::this_thread::get_id() == thread_.get_id();
}

void SerialQueue::run() {
    for (;;) {
        Task task;
        {
            std::unique_lock lock(mutex_);
            posted_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            // The queue is empty here only when stopping, so queued tasks still run before the
            // thread exits.
            if (tasks_.empty()) {
                return;
            }
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        task();
    }
}

}  // namespace dispatch
