// Scrolling a list at the screen's scale (780x1688 pixels): each frame moves the list by a
// flick's step (8 points, 480 points a second at 60 frames a second), back and forth over its
// whole range, so cells leave and come back through the reuse queue, and draws the frame. A
// scrolling frame must stay under 8 ms: the 99th percentile and the slowest frame are
// reported beside the mean (the slowest is the one a busy machine's scheduler shows most).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/support/AppEnvironment.h"
#include "platform/support/ViewLookup.h"
#include "render/LayerRenderer.h"
#include "uikit/controllers/Window.h"
#include "uikit/scrolling/TableView.h"
#include "uikit/views/Screen.h"

namespace {

void BM_ScrollFrame(benchmark::State& state, const char* sceneId, const char* listId) {
    testsupport::AppEnvironment environment;
    auto window = testsupport::AppEnvironment::showScene(sceneId);
    auto table = testsupport::findView<uikit::TableView>(window, listId);
    if (!table) {
        state.SkipWithError("the scene has no list");
        return;
    }
    const double range = table->contentSize().height - table->bounds().height();
    if (range <= 0) {
        state.SkipWithError("the list does not scroll");
        return;
    }
    render::LayerRenderer renderer(window->bounds().size, uikit::Screen::main().scale());
    renderer.renderFrame(*window->layer(), 0);

    constexpr double step = 8;
    double offset = 0;
    double direction = 1;
    std::vector<double> frames;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        offset += direction * step;
        if (offset >= range || offset <= 0) {
            offset = std::clamp(offset, 0.0, range);
            direction = -direction;
        }
        table->setContentOffset({0, offset});
        window->layoutIfNeeded();
        benchmark::DoNotOptimize(renderer.renderFrame(*window->layer(), 0));
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(frames.begin(), frames.end());
    state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
    state.counters["slowest_ms"] = frames.back();
}
BENCHMARK_CAPTURE(BM_ScrollFrame, HomeFeed, "home", "home.table")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScrollFrame, Friends, "friends", "friends.table")
    ->Unit(benchmark::kMillisecond);

}  // namespace
