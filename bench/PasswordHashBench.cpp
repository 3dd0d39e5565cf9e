// The backend's Argon2id password hash at each cost it offers: the time a sign-up (hash)
// and a sign-in (verify) spend on the password, which is nearly all of their time.
#include <benchmark/benchmark.h>

#include "backend/security/PasswordHasher.h"

namespace {

using backend::PasswordCost;
using backend::PasswordHasher;

constexpr const char* password = "correct horse battery staple";

// Argument: 0 interactive (the program's default), 1 moderate, 2 minimum (tests only).
PasswordCost costOf(const benchmark::State& state) {
    switch (state.range(0)) {
        case 0:
            return PasswordCost::interactive();
        case 1:
            return PasswordCost::moderate();
        default:
            return PasswordCost::minimum();
    }
}

void BM_Hash(benchmark::State& state) {
    const PasswordHasher hasher(costOf(state));
    for (auto _ : state) {
        benchmark::DoNotOptimize(hasher.hash(password));
    }
}
BENCHMARK(BM_Hash)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Verify(benchmark::State& state) {
    const PasswordHasher hasher(costOf(state));
    const std::string stored = hasher.hash(password);
    for (auto _ : state) {
        benchmark::DoNotOptimize(hasher.verify(stored, password));
    }
}
BENCHMARK(BM_Verify)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
