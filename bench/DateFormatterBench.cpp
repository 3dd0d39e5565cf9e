// A date turned into text and back by one formatter used again and again, as a screen keeps
// one, and by a fresh formatter each time, as a one-off use has it.
#include <benchmark/benchmark.h>

#include "foundation/text/Date.h"
#include "foundation/text/DateFormatter.h"
#include "foundation/text/Locale.h"
#include "foundation/text/TimeZone.h"

namespace {

using foundation::Date;
using foundation::DateFormatter;

DateFormatter dayFormatter() {
    DateFormatter formatter;
    formatter.setDateFormat("MMM dd, yyyy");
    formatter.setLocale(foundation::Locale("en_US"));
    formatter.setTimeZone(foundation::TimeZone::named("UTC").value());
    return formatter;
}

const Date march14 = Date::fromTimeIntervalSince1970(1741979100);

void BM_StringKeptFormatter(benchmark::State& state) {
    const DateFormatter formatter = dayFormatter();
    for (auto _ : state) {
        benchmark::DoNotOptimize(formatter.string(march14));
    }
}
BENCHMARK(BM_StringKeptFormatter)->Unit(benchmark::kMicrosecond);

void BM_DateKeptFormatter(benchmark::State& state) {
    const DateFormatter formatter = dayFormatter();
    for (auto _ : state) {
        benchmark::DoNotOptimize(formatter.date("Mar 14, 2025"));
    }
}
BENCHMARK(BM_DateKeptFormatter)->Unit(benchmark::kMicrosecond);

void BM_StringFreshFormatter(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(dayFormatter().string(march14));
    }
}
BENCHMARK(BM_StringFreshFormatter)->Unit(benchmark::kMicrosecond);

}  // namespace
