// Layout solver speed on a phone screen of 200 views and about 850 constraints: solving it
// from the start, and solving it again after code changes one constraint's constant.
#include <benchmark/benchmark.h>

#include "platform/support/SampleScreen.h"
#include "uikit/constraints/solver/Solver.h"

namespace {

using testsupport::SampleScreen;
using uikit::layout::Constraint;
using uikit::layout::Solver;

void addScreen(benchmark::State& state, Solver& solver, const SampleScreen& screen) {
    for (const Constraint& constraint : screen.constraints()) {
        if (solver.addConstraint(constraint)) {
            state.SkipWithError("the sample screen does not solve");
        }
    }
}

void countScreen(benchmark::State& state, const SampleScreen& screen) {
    state.counters["views"] = static_cast<double>(screen.views().size());
    state.counters["constraints"] = static_cast<double>(screen.constraints().size());
}

void BM_SolveScreenFromScratch(benchmark::State& state) {
    SampleScreen screen;
    for (auto _ : state) {
        Solver solver;
        addScreen(state, solver, screen);
        solver.updateVariables();
        benchmark::DoNotOptimize(screen.views().back().height.value());
    }
    countScreen(state, screen);
}
BENCHMARK(BM_SolveScreenFromScratch)->Unit(benchmark::kMicrosecond);

// Alternates the constant between two values and reads the new layout each time.
void changeConstant(benchmark::State& state, const SampleScreen& screen,
                    const Constraint& constraint, double first, double second) {
    Solver solver;
    addScreen(state, solver, screen);
    bool toggle = false;
    for (auto _ : state) {
        toggle = !toggle;
        if (solver.setConstant(constraint, toggle ? second : first)) {
            state.SkipWithError("the new constant conflicts");
        }
        solver.updateVariables();
        benchmark::DoNotOptimize(screen.views().back().height.value());
    }
    countScreen(state, screen);
}

// Every card moves with the header: rows change, no pivots.
void BM_ChangeHeaderHeight(benchmark::State& state) {
    SampleScreen screen;
    changeConstant(state, screen, screen.headerHeight(), 44, 60);
}
BENCHMARK(BM_ChangeHeaderHeight)->Unit(benchmark::kMicrosecond);

// A card in the middle switches between its content height and its compact height: the
// dual simplex pivots, and every card below moves.
void BM_ChangeSubtitleHeight(benchmark::State& state) {
    SampleScreen screen;
    changeConstant(state, screen, screen.cards()[24].subtitleHeight, 32, 8);
}
BENCHMARK(BM_ChangeSubtitleHeight)->Unit(benchmark::kMicrosecond);

}  // namespace
