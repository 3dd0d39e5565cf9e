// One stored change (setObject of a token-sized string) in defaults kept on the disk, as the
// sign-in stores its access token, with a defaults file of realistic size (a few dozen keys,
// about 2 KiB) and a large one (about 1 MiB). Reopening the defaults is timed beside it.
#include <benchmark/benchmark.h>

#include "foundation/storage/UserDefaults.h"
#include "platform/support/TemporaryDirectory.h"

namespace {

using foundation::UserDefaults;

// Arguments: the number of other keys stored, and the size of each one's value.
void fill(UserDefaults& defaults, const benchmark::State& state) {
    const std::string value(static_cast<std::size_t>(state.range(1)), 'v');
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        defaults.setObject(value, "key-" + std::to_string(i));
    }
    defaults.synchronize();
}

void BM_SetObject(benchmark::State& state) {
    testsupport::TemporaryDirectory directory;
    UserDefaults defaults(directory.path());
    fill(defaults, state);
    int n = 0;
    for (auto _ : state) {
        defaults.setObject("access-" + std::to_string(++n), "access_token");
    }
}
// The CPU time is the whole process's: it takes in the writes and flushes that threads of
// the defaults do behind the call.
BENCHMARK(BM_SetObject)
    ->Args({30, 40})
    ->Args({1000, 1000})
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_Open(benchmark::State& state) {
    testsupport::TemporaryDirectory directory;
    {
        UserDefaults defaults(directory.path());
        fill(defaults, state);
    }
    for (auto _ : state) {
        UserDefaults defaults(directory.path());
        benchmark::DoNotOptimize(defaults.stringForKey("access_token"));
    }
}
BENCHMARK(BM_Open)
    ->Args({30, 40})
    ->Args({1000, 1000})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
