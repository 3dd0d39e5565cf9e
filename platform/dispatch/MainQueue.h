#pragma once

#include <deque>
#include <functional>
#include <mutex>

namespace dispatch {

using Task = std::function<void()>;

// True on the process's main thread (the thread that started the program).
bool isMainThread();

// The queue of work for the main thread. Tasks are posted from any thread and run in
// FIFO order by the run loop on the main thread.
//
// A posted task also makes wakeDescriptor() readable, so the run loop can sleep in poll()
// beside other descriptors until there is work; drain() clears it before it looks at the
// queue, so a task posted while the loop works makes its next wait return at once.
class MainQueue {
  public:
    static MainQueue& shared();

    MainQueue();
    ~MainQueue();
    MainQueue(const MainQueue&) = delete;
    MainQueue& operator=(const MainQueue&) = delete;

    void async(Task task);
    // Runs the tasks queued now, and any they post, on the calling (main) thread; returns
    // how many ran.
    std::size_t drain();
    std::size_t pendingCount() const;

    // Readable (POLLIN) from a post or a wake() until the next drain().
    int wakeDescriptor() const { return wakeDescriptor_; }
    // Makes the loop's wait return without a task, e.g. to see a stop.
    void wake();

  private:
    mutable std::mutex mutex_;
    std::deque<Task> tasks_;
    int wakeDescriptor_;
};

}  // namespace dispatch
