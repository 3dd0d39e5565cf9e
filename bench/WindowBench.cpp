// The desktop window, on an X display (run under xvfb-run without a desktop): how often an
// idle app with its window open wakes and what it costs, and how long a tap takes to reach
// the screen.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "AppClasses.h"
#include "app/support/AppEnvironment.h"
#include "app/support/AppProcess.h"
#include "desktop/DesktopWindow.h"
#include "dispatch/RunLoop.h"
#include "platform/support/TemporaryDirectory.h"
#include "platform/support/ViewLookup.h"
#include "uikit/application/Application.h"
#include "uikit/controllers/Window.h"
#include "window/support/TestDisplay.h"

namespace {

using testsupport::AppProcess;

// The CPU time (user and system) the process has used, in seconds.
double cpuSeconds(pid_t pid) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Fields after "(name)": state is the third; utime and stime are the 14th and 15th.
    std::istringstream rest(stat.substr(stat.rfind(')') + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int index = 3; rest >> field; ++index) {
        if (index == 14) {
            utime = std::stod(field);
        } else if (index == 15) {
            stime = std::stod(field);
            break;
        }
    }
    return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Counters over 5 s of an app with its window open and nothing happening: "wakeups", the
// voluntary context switches of all its threads; "cpu_ms", the CPU time it used.
void BM_IdleWindow(benchmark::State& state) {
    for (auto _ : state) {
        testsupport::TemporaryDirectory data;
        testsupport::TestDisplay display;
        AppProcess app(data.path(), {}, AppProcess::Screen::display);
        if (!display.waitForWindow("Fenwo", app.pid(), std::chrono::seconds(20)) ||
            !app.waitUntilAsleep()) {
            state.SkipWithError("the app opened no window");
            break;
        }
        const auto switches = app.voluntaryContextSwitches();
        const double cpu = cpuSeconds(app.pid());
        std::this_thread::sleep_for(std::chrono::seconds(5));
        state.counters["wakeups"] = static_cast<double>(app.voluntaryContextSwitches() - switches);
        state.counters["cpu_ms"] = (cpuSeconds(app.pid()) - cpu) * 1000;
        app.signal(SIGINT);
        app.waitForExit();
    }
}
BENCHMARK(BM_IdleWindow)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void pushClick(int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }
}

// The sign-in screen in a window at scale 2; each iteration clicks the other of its two
// fields and runs the loop's pass: the click's events are taken, the field begins editing,
// both fields are redrawn, uploaded and presented. Timed from the click to the present.
void BM_TapToFrame(benchmark::State& state) {
    testsupport::AppEnvironment environment;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no X display");
        return;
    }
    {
        uikit::Application::launch("", "AppDelegate");
        auto window = uikit::Window::keyWindow();
        auto shown = std::make_shared<desktop::DesktopWindow>(window, 2);
        desktop::DesktopWindow::attach(shown);
        dispatch::RunLoop::runPending();
        std::vector<coregraphics::Point> fields;
        for (const char* name : {"login.email", "login.password"}) {
            auto field = testsupport::findView(window, name);
            const auto bounds = field->bounds();
            fields.push_back(field->convertPointToView({bounds.midX(), bounds.midY()}, nullptr));
        }
        std::size_t next = 0;
        for (auto _ : state) {
            const auto frames = shown->framesPresented();
            const auto start = std::chrono::steady_clock::now();
            pushClick(static_cast<int>(fields[next].x * 2), static_cast<int>(fields[next].y * 2));
            dispatch::RunLoop::runPending();
            state.SetIterationTime(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            if (shown->framesPresented() == frames) {
                state.SkipWithError("the click brought no frame");
                break;
            }
            next = 1 - next;
        }
        uikit::Responder::currentFirstResponder()->resignFirstResponder();
    }
}
BENCHMARK(BM_TapToFrame)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
