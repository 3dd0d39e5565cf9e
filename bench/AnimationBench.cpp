// Frames of running animations at the screen's scale over the event form: a layer of a given
// width moving across it (each frame redraws where it was and where it is), and a page sheet
// sliding up over the form (each frame redraws most of the screen). The counter is the area a
// frame redraws, in points, so the cost per frame can be set against it.
#include <benchmark/benchmark.h>

#include "app/support/AppEnvironment.h"
#include "quartzcore/Layer.h"
#include "quartzcore/MediaTime.h"
#include "quartzcore/Transaction.h"
#include "render/LayerRenderer.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/controllers/Window.h"
#include "uikit/views/Color.h"
#include "uikit/views/Screen.h"

namespace {

constexpr double frameTime = 1.0 / 60;

double areaOf(const std::vector<coregraphics::Rect>& rects) {
    double area = 0;
    for (const auto& r : rects) {
        area += r.width() * r.height();
    }
    return area;
}

// A square `width` points wide slides 100 points to the right in a quarter second, again and
// again; each iteration draws one frame of it.
void BM_MovingLayerFrame(benchmark::State& state) {
    testsupport::AppEnvironment environment;
    auto window = testsupport::AppEnvironment::showScene("event");
    const double width = static_cast<double>(state.range(0));
    auto moving = quartzcore::Layer::create();
    quartzcore::Transaction::begin();
    quartzcore::Transaction::setDisableActions(true);
    moving->setFrame(coregraphics::Rect(20, 300, width, width));
    moving->setBackgroundColor(coregraphics::Color{1, 0.5, 0, 1});
    window->layer()->addSublayer(moving);
    quartzcore::Transaction::commit();
    render::LayerRenderer renderer(window->bounds().size, uikit::Screen::main().scale());
    renderer.renderFrame(*window->layer(), 0);

    const coregraphics::Point from = moving->position();
    const coregraphics::Point to{from.x + 100, from.y};
    double begin = 1;
    double t = begin + 0.25;
    double redrawn = 0;
    for (auto _ : state) {
        if (!moving->hasRunningAnimations(t)) {
            begin = t;
            quartzcore::LayerAnimation slide;
            slide.keyPath = "position";
            slide.fromValue = from;
            slide.beginTime = begin;
            slide.duration = 0.25;
            moving->addAnimation(std::move(slide));
            quartzcore::Transaction::begin();
            quartzcore::Transaction::setDisableActions(true);
            moving->setPosition(to);
            quartzcore::Transaction::commit();
        }
        t += frameTime;
        redrawn += areaOf(renderer.renderFrame(*window->layer(), t));
    }
    state.counters["points2/frame"] =
        benchmark::Counter(redrawn / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_MovingLayerFrame)->Arg(44)->Arg(150)->Arg(390)->Unit(benchmark::kMicrosecond);

// A page sheet slides up over the form; each iteration draws one frame of it, presenting it
// again once it is in place.
void BM_SheetSlideFrame(benchmark::State& state) {
    testsupport::AppEnvironment environment;
    auto window = testsupport::AppEnvironment::showScene("event");
    render::LayerRenderer renderer(window->bounds().size, uikit::Screen::main().scale());
    renderer.renderFrame(*window->layer(), 0);
    auto base = window->rootViewController();
    auto sheet = uikit::ViewController::create();
    sheet->view()->setBackgroundColor(uikit::Color::white());

    double t = 0;
    double redrawn = 0;
    for (auto _ : state) {
        if (!window->layer()->hasRunningAnimations(t)) {
            state.PauseTiming();
            base->dismiss(false, nullptr);
            base->present(sheet, true, nullptr);
            t = quartzcore::currentMediaTime();
            state.ResumeTiming();
        }
        t += frameTime;
        redrawn += areaOf(renderer.renderFrame(*window->layer(), t));
    }
    state.counters["points2/frame"] =
        benchmark::Counter(redrawn / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SheetSlideFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
