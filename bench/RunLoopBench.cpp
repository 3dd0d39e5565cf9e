// How soon a task posted from another thread runs on a main run loop that sleeps.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "dispatch/MainQueue.h"
#include "dispatch/RunLoop.h"

namespace {

using Clock = std::chrono::steady_clock;
using dispatch::RunLoop;

// From the post to the task's start. The poster waits until the loop has gone to sleep
// (and a little more, so that it is in poll()), then posts.
void BM_WakeTheSleepingLoop(benchmark::State& state) {
    for (auto _ : state) {
        std::atomic<bool> ran = false;
        Clock::time_point posted;
        Clock::time_point started;
        const auto sleeps = RunLoop::sleepCount();
        std::thread poster([&] {
            while (RunLoop::sleepCount() == sleeps) {
                std::this_thread::yield();
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            posted = Clock::now();
            dispatch::MainQueue::shared().async([&] {
                started = Clock::now();
                ran = true;
            });
        });
        const bool woke = RunLoop::runUntil([&] { return ran.load(); }, std::chrono::seconds(10));
        poster.join();
        if (!woke) {
            state.SkipWithError("the task did not run");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(started - posted).count());
    }
}
BENCHMARK(BM_WakeTheSleepingLoop)
    ->Iterations(2000)
    ->Repetitions(3)
    ->ReportAggregatesOnly()
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
