#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace dispatch {

// A background queue with one thread of its own that runs its tasks one at a time, in the
// order they were posted. Destroying the queue runs what is queued, then joins the thread.
class SerialQueue {
  public:
    using Task = std::function<void()>;

    explicit SerialQueue(std::string label);
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    const std::string& label() const { return label_; }
    void async(Task task);
    // Runs the task on the queue and waits for it; must not be called from the queue itself.
    void sync(const Task& task);
    // True when called from a task running on this queue.
    bool isCurrent() const;

  private:
    void run();

    std::string label_;
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<Task> tasks_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace dispatch
