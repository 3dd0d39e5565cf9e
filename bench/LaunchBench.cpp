// Launch (application entry to the first scene's viewDidLoad) and the instantiation of each
// scene of the main storyboard.
#include <benchmark/benchmark.h>

#include "AppClasses.h"
#include "app/support/AppEnvironment.h"
#include "uikit/application/Application.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/storyboards/Storyboard.h"

namespace {

void BM_Launch(benchmark::State& state) {
    testsupport::AppEnvironment environment;
    for (auto _ : state) {
        auto application = uikit::Application::launch("", "AppDelegate");
        // The first screen's view loads as the window shows it.
        auto scene = application->connectedScenes().front();
        benchmark::DoNotOptimize(scene);
    }
}
BENCHMARK(BM_Launch)->Unit(benchmark::kMicrosecond);

void BM_InstantiateScene(benchmark::State& state, const char* identifier) {
    registerAppClasses();
    auto storyboard = uikit::Storyboard::named("Main");
    for (auto _ : state) {
        auto controller = storyboard->instantiateViewController(identifier);
        benchmark::DoNotOptimize(controller->view());
    }
}
BENCHMARK_CAPTURE(BM_InstantiateScene, LoginVC, "LoginVC")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_InstantiateScene, MainTabBar, "MainTabBar")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_InstantiateScene, SendEmailVC, "SendEmailVC")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_InstantiateScene, BottomSheetViewController, "BottomSheetViewController")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
