// The real executable as a process: how often an idle app wakes, and how long an interrupt
// takes to end it (background event, store saved, threads joined, process gone).
#include <benchmark/benchmark.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/support/AppProcess.h"
#include "platform/support/TemporaryDirectory.h"

namespace {

using testsupport::AppProcess;

// Counter "wakeups": the voluntary context switches of all the app's threads over 10 s
// while nothing happens to it.
void BM_IdleWakeUps(benchmark::State& state) {
    for (auto _ : state) {
        testsupport::TemporaryDirectory data;
        AppProcess app(data.path());
        if (!app.waitUntilHandlingSignals() || !app.waitUntilAsleep()) {
            state.SkipWithError("the app did not settle");
            break;
        }
        const auto before = app.voluntaryContextSwitches();
        std::this_thread::sleep_for(std::chrono::seconds(10));
        state.counters["wakeups"] = static_cast<double>(app.voluntaryContextSwitches() - before);
        app.signal(SIGINT);
        app.waitForExit();
    }
}
BENCHMARK(BM_IdleWakeUps)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// From SIGINT to the process's end, for an app asleep with nothing to do. Argument 0: its
// data directory on the disk, as a person's; 1: in memory (/dev/shm), which leaves out the
// store's flushes to the disk. Argument 1 of the second pair: the store exists already (a
// later exit), 0: the first background entry creates it.
void BM_InterruptToExit(benchmark::State& state) {
    const bool inMemory = state.range(0) == 1;
    const bool storeExists = state.range(1) == 1;
    const std::filesystem::path memory =
        std::filesystem::path("/dev/shm") / ("fenwo-bench-" + std::to_string(getpid()));
    for (auto _ : state) {
        testsupport::TemporaryDirectory disk;
        const std::filesystem::path dataHome = inMemory ? memory : disk.path();
        std::filesystem::remove_all(memory);
        std::filesystem::create_directories(dataHome);
        if (storeExists) {
            AppProcess first(dataHome);
            if (!first.waitUntilHandlingSignals()) {
                state.SkipWithError("the app did not start");
                break;
            }
            first.signal(SIGINT);
            first.waitForExit();
        }
        AppProcess app(dataHome);
        if (!app.waitUntilHandlingSignals() || !app.waitUntilAsleep()) {
            state.SkipWithError("the app did not settle");
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        app.signal(SIGINT);
        const int status = app.waitForExit();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the app did not exit cleanly");
            break;
        }
    }
    std::filesystem::remove_all(memory);
}
BENCHMARK(BM_InterruptToExit)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"in_memory", "store_exists"})
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly()
    // The fastest repetition: what the exit costs when other work leaves the machine alone.
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) {
                            return *std::min_element(v.begin(), v.end());
                        })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
