// Constraint layout through views: a phone screen of 200 views and about 850 constraints,
// activated and laid out from the start by the view layout pass, and laid out again after code
// changes one constraint's constant.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/support/SampleViewScreen.h"

namespace {

using testsupport::SampleViewScreen;

void countScreen(benchmark::State& state, const SampleViewScreen& screen) {
    state.counters["views"] = static_cast<double>(screen.views().size());
    state.counters["constraints"] = static_cast<double>(screen.constraints().size());
}

// Each round makes a fresh screen (views and inactive constraints, not timed), then activates
// its constraints and lays it out.
void BM_LayOutScreenFromScratch(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = std::make_unique<SampleViewScreen>();
        state.ResumeTiming();
        screen->activate();
        screen->root()->layoutIfNeeded();
        benchmark::DoNotOptimize(screen->cards().back().subtitle->frame());
        state.PauseTiming();
        countScreen(state, *screen);
        screen.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LayOutScreenFromScratch)->Unit(benchmark::kMicrosecond);

// Alternates the constant between two values and lays the screen out each time.
void changeConstant(benchmark::State& state, const SampleViewScreen& screen,
                    uikit::LayoutConstraint& constraint, double first, double second) {
    screen.activate();
    screen.root()->layoutIfNeeded();
    bool toggle = false;
    for (auto _ : state) {
        toggle = !toggle;
        constraint.setConstant(toggle ? second : first);
        screen.root()->layoutIfNeeded();
        benchmark::DoNotOptimize(screen.cards().back().subtitle->frame());
    }
    countScreen(state, screen);
}

// Every card moves with the header.
void BM_ChangeHeaderHeight(benchmark::State& state) {
    SampleViewScreen screen;
    changeConstant(state, screen, *screen.headerHeight(), 44, 60);
}
BENCHMARK(BM_ChangeHeaderHeight)->Unit(benchmark::kMicrosecond);

// A card in the middle switches between its content height and its compact height: the
// solver pivots, and every card below moves.
void BM_ChangeSubtitleHeight(benchmark::State& state) {
    SampleViewScreen screen;
    changeConstant(state, screen, *screen.cards()[24].subtitleHeight, 32, 8);
}
BENCHMARK(BM_ChangeSubtitleHeight)->Unit(benchmark::kMicrosecond);

}  // namespace
