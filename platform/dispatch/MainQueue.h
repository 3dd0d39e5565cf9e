#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace dispatch {

using Task = std::function<void()>;

// True on the process's main thread (the thread that started the program).
bool isMainThread();

// The queue of work for the main thread. Tasks are posted from any thread and run in
// FIFO order by the run loop on the main thread.
class MainQueue {
  public:
    static MainQueue& shared();

    void async(Task task);
    // Runs the tasks queued now, and any they post, on the calling (main) thread; returns
    // how many ran.
    std::size_t drain();
    // Waits until a task is queued or the timeout passes; true when one is queued.
    bool waitForTask(std::chrono::steady_clock::duration timeout);
    std::size_t pendingCount() const;

  private:
    mutable std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<Task> tasks_;
};

}  // namespace dispatch
