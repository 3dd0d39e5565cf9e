// Drawing screens at the screen's scale (390x844 points, 780x1688 pixels): a whole frame of
// the map search screen and of the event form, and the frame after one character typed into
// a text field of the form.
#include <benchmark/benchmark.h>

#include <functional>

#include "app/support/AppEnvironment.h"
#include "render/LayerRenderer.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/controllers/Window.h"
#include "uikit/controls/TextField.h"
#include "uikit/views/Screen.h"

namespace {

std::shared_ptr<uikit::TextField> firstTextField(const std::shared_ptr<uikit::View>& view) {
    if (auto field = std::dynamic_pointer_cast<uikit::TextField>(view)) {
        return field;
    }
    for (const auto& subview : view->subviews()) {
        if (auto field = firstTextField(subview)) {
            return field;
        }
    }
    return nullptr;
}

void BM_FullFrame(benchmark::State& state, const char* sceneId) {
    testsupport::AppEnvironment environment;
    auto window = testsupport::AppEnvironment::showScene(sceneId);
    render::LayerRenderer renderer(window->bounds().size, uikit::Screen::main().scale());
    renderer.renderFrame(*window->layer(), 0);
    for (auto _ : state) {
        window->layer()->setNeedsDisplay();  // the whole window is out of date
        benchmark::DoNotOptimize(renderer.renderFrame(*window->layer(), 0));
    }
}
BENCHMARK_CAPTURE(BM_FullFrame, MapSearch, "map")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullFrame, EventForm, "event")->Unit(benchmark::kMillisecond);

void BM_TypeOneCharacter(benchmark::State& state) {
    testsupport::AppEnvironment environment;
    auto window = testsupport::AppEnvironment::showScene("event");
    auto field = firstTextField(window);
    if (!field) {
        state.SkipWithError("the event form has no text field");
        return;
    }
    render::LayerRenderer renderer(window->bounds().size, uikit::Screen::main().scale());
    renderer.renderFrame(*window->layer(), 0);
    bool add = true;
    for (auto _ : state) {
        if (add) {
            field->typeText("a");
        } else {
            field->setText(std::string());
        }
        add = !add;
        benchmark::DoNotOptimize(renderer.renderFrame(*window->layer(), 0));
    }
}
BENCHMARK(BM_TypeOneCharacter)->Unit(benchmark::kMicrosecond);

}  // namespace
