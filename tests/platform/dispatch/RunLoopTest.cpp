#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "dispatch/MainQueue.h"
#include "dispatch/RunLoop.h"

namespace {

using dispatch::RunLoop;

// What the main thread did, in order: tasks and observer passes (main thread only).
std::vector<std::string> events;
// Called by the observer on its next pass, once.
std::function<void()> atNextObserverPass;

class RunLoopWaitTest : public ::testing::Test {
  protected:
    // Observers stay for the life of the process: added once, even when the tests repeat.
    static void SetUpTestSuite() {
        static const bool added = [] {
            RunLoop::addBeforeWaitingObserver([] {
                events.push_back("observer");
                if (auto call = std::exchange(atNextObserverPass, nullptr)) {
                    call();
                }
            });
            return true;
        }();
        (void)added;
    }
    void SetUp() override { startRecording(); }

    // Runs what earlier work left queued, then records from a clean slate.
    void startRecording() {
        RunLoop::runPending();
        events.clear();
        sleepsBefore = RunLoop::sleepCount();
    }
    std::uint64_t sleeps() const { return RunLoop::sleepCount() - sleepsBefore; }

    // Waits until the main thread has gone to sleep in the loop's wait: its sleep count
    // rose and the kernel shows it sleeping. Bounded, so that a loop that never sleeps
    // fails the test's expectations instead of hanging it here.
    void waitUntilTheLoopSleeps() const {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < giveUp &&
               !(sleeps() > 0 && mainThreadState() == 'S')) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    char mainThreadState() const {
        std::string stat;
        std::getline(std::ifstream("/proc/self/task/" + std::to_string(mainThread) + "/stat"),
                     stat);
        const auto name = stat.rfind(')');
        return name == std::string::npos || name + 2 >= stat.size() ? '?' : stat[name + 2];
    }

    static void postStoppingTask() {
        dispatch::MainQueue::shared().async([] {
            events.push_back(dispatch::isMainThread() ? "task" : "task off the main thread");
            RunLoop::stop();
        });
    }

    std::uint64_t sleepsBefore = 0;
    const pid_t mainThread = gettid();
};

TEST_F(RunLoopWaitTest, AStopEndsTheLoopAfterItsPassWithoutSleeping) {
    struct Case {
        const char* name;
        void (*requestStop)();
    };
    const Case cases[] = {
        {"stop posted as a task", [] { postStoppingTask(); }},
        {"stop requested before the loop runs",
         [] {
             dispatch::MainQueue::shared().async([] { events.push_back("task"); });
             RunLoop::stop();
         }},
    };
    for (const auto& c : cases) {
        startRecording();
        c.requestStop();
        RunLoop::run();
        EXPECT_EQ(events, (std::vector<std::string>{"task", "observer"})) << c.name;
        EXPECT_EQ(sleeps(), 0u) << c.name;
    }
}

TEST_F(RunLoopWaitTest, ATaskPostedFromAnotherThreadWakesTheSleepingLoop) {
    std::thread poster([this] {
        waitUntilTheLoopSleeps();
        postStoppingTask();
    });
    RunLoop::run();
    poster.join();
    EXPECT_EQ(events, (std::vector<std::string>{"observer", "task", "observer"}));
    EXPECT_EQ(sleeps(), 1u) << "one sleep, ended by the post";
}

// The task arrives after the loop has looked at its queue and before it sleeps: the loop
// must not sleep through it.
TEST_F(RunLoopWaitTest, ATaskPostedJustBeforeTheWaitEndsTheWait) {
    atNextObserverPass = [] { std::thread(postStoppingTask).join(); };
    RunLoop::run();
    EXPECT_EQ(events, (std::vector<std::string>{"observer", "task", "observer"}));
    EXPECT_EQ(sleeps(), 1u);
}

TEST_F(RunLoopWaitTest, AReadableSourceWakesTheLoopUntilItIsRemoved) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    std::vector<char> received;
    RunLoop::addSource(pipeEnds[0], [&] {
        char byte = 0;
        ASSERT_EQ(read(pipeEnds[0], &byte, 1), 1);
        received.push_back(byte);
        events.push_back(dispatch::isMainThread() ? "source" : "source off the main thread");
        RunLoop::stop();
    });
    std::thread writer([&] {
        waitUntilTheLoopSleeps();
        ASSERT_EQ(write(pipeEnds[1], "a", 1), 1);
    });
    RunLoop::run();
    writer.join();
    EXPECT_EQ(events, (std::vector<std::string>{"observer", "source", "observer"}));
    EXPECT_EQ(received, std::vector<char>{'a'});
    EXPECT_EQ(sleeps(), 1u);

    RunLoop::removeSource(pipeEnds[0]);
    ASSERT_EQ(write(pipeEnds[1], "b", 1), 1);
    EXPECT_FALSE(
        RunLoop::runUntil([&] { return received.size() > 1; }, std::chrono::milliseconds(30)));
    EXPECT_EQ(received, std::vector<char>{'a'});
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

}  // namespace
