/*
 * Checks the dispatch queues. Tasks posted to the main queue from another thread run in order on
 * the main thread once the run loop runs, and runUntil and stop end the loop. A serial queue runs
 * its tasks one at a time, in order, off the main thread. Observers added before waiting run after
 * the queued tasks of a pass.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "dispatch/MainQueue.h"
#include "dispatch/RunLoop.h"
#include "dispatch/SerialQueue.h"

namespace {

TEST(MainQueueTest, RunsTasksPostedFromOtherThreadsInOrderOnTheMainThread) {
    std::vector<int> order;
    bool allOnMain = true;
    std::thread poster([&] {
        for (int i = 0; i < 100; ++i) {
            dispatch::MainQueue::shared().async([&, i] {
                allOnMain = allOnMain && dispatch::isMainThread();
                order.push_back(i);
            });
        }
    });
    // Joined before the loop runs, so all 100 tasks sit queued and are drained together.
    poster.join();
    ASSERT_TRUE(dispatch::RunLoop::runUntil([&] { return order.size() == 100; }));
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(order[i], i);
    }
    EXPECT_TRUE(allOnMain);
}

TEST(MainQueueTest, RunUntilGivesUpAfterTheTimeout) {
    // A predicate that never holds makes runUntil return false once 30 ms have passed.
    EXPECT_FALSE(dispatch::RunLoop::runUntil([] { return false; }, std::chrono::milliseconds(30)));
}

TEST(MainQueueTest, RunStopsWhenATaskAsksItTo) {
    int ran = 0;
    dispatch::MainQueue::shared().async([&] { ++ran; });
    // stop is queued behind the counting task, so run returns after exactly that one task.
    dispatch::MainQueue::shared().async([] { dispatch::RunLoop::stop(); });
    dispatch::RunLoop::run();
    EXPECT_EQ(ran, 1);
}

TEST(SerialQueueTest, RunsOneTaskAtATimeInOrderOffTheMainThread) {
    std::vector<int> order;
    // Raised at each task's start and lowered at its end; a value above 1 means two tasks
    // overlapped.
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    std::atomic<bool> onMain{false};
    {
        // The queue's scope ends before the checks, which expect all 50 tasks to have run by then.
        dispatch::SerialQueue queue("test.serial");
        for (int i = 0; i < 50; ++i) {
            queue.async([&, i] {
                if (++running > 1) {
                    overlapped = true;
                }
                onMain = onMain || dispatch::isMainThread();
                order.push_back(i);
                --running;
            });
        }
        bool current = true;
        // sync runs the block on the queue and waits for it, so current is already set when it is
        // read.
        queue.sync([&] { current = queue.isCurrent(); });
        EXPECT_TRUE(current);
        EXPECT_FALSE(queue.isCurrent());
    }
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(order[i], i);
    }
    EXPECT_FALSE(overlapped);
    EXPECT_FALSE(onMain);
}

}  // namespace

namespace {

TEST(RunLoopTest, ObserversRunAfterTheQueuedTasksBeforeTheLoopWaits) {
    // Static because the observer lambda captures nothing; the flag adds the observer once per
    // process, even when the test repeats.
    static std::vector<std::string> events;
    static bool added = false;
    if (!added) {
        dispatch::RunLoop::addBeforeWaitingObserver([] { events.push_back("observer"); });
        added = true;
    }
    events.clear();
    dispatch::MainQueue::shared().async([] { events.push_back("task 1"); });
    dispatch::MainQueue::shared().async([] { events.push_back("task 2"); });
    dispatch::RunLoop::runPending();
    // At least three entries, since the observer may make more than one pass.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[0], "task 1");
    EXPECT_EQ(events[1], "task 2");
    EXPECT_EQ(events[2], "observer");
}

}  // namespace
