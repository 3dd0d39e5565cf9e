#include "desktop/DesktopDisplay.h"

#include <SDL2/SDL.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "desktop/DesktopWindow.h"
#include "dispatch/RunLoop.h"
#include "uikit/application/Application.h"
#include "uikit/controllers/Window.h"
#include "uikit/views/Screen.h"

namespace desktop {

namespace {

const char* environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

double displayScale() {
    if (const char* value = environment("FENWO_DISPLAY_SCALE")) {
        char* end = nullptr;
        const double scale = std::strtod(value, &end);
        if (*end == '\0' && scale >= 0.5 && scale <= 4) {
            return scale;
        }
        std::fprintf(stderr, "FENWO_DISPLAY_SCALE=%s is not a scale from 0.5 to 4; using %g\n",
                     value, uikit::Screen::main().scale());
    }
    return uikit::Screen::main().scale();
}

sigset_t pictureSignal() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGUSR1);
    return signals;
}

void runWithoutWindow(const std::string& why) {
    std::printf(
        "No window (%s): running without one. To see the app, run it on a desktop "
        "(scripts/run), or write a picture of every screen with scripts/snapshots DIR.\n",
        why.c_str());
    std::fflush(stdout);
}

}  // namespace

void DesktopDisplay::install() {
    if (environment("FENWO_WINDOW_PICTURE")) {
        // Taken through a signalfd on the main loop; blocked before any thread starts, so
        // that no thread takes it with the default action (ending the process).
        const sigset_t signals = pictureSignal();
        pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    }
    uikit::Application::addLaunchService([]() -> std::shared_ptr<void> { return open(); });
}

std::shared_ptr<DesktopDisplay> DesktopDisplay::open() {
    if (!environment("DISPLAY") && !environment("WAYLAND_DISPLAY")) {
        runWithoutWindow("no display: DISPLAY and WAYLAND_DISPLAY are not set");
        return nullptr;
    }
    auto window = uikit::Window::keyWindow();
    if (!window) {
        runWithoutWindow("the scene has no window");
        return nullptr;
    }
    // The app takes its interrupts itself; the X connection is what the run loop waits on.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        runWithoutWindow(std::string("no X display: ") + SDL_GetError());
        return nullptr;
    }
    std::shared_ptr<DesktopDisplay> display(new DesktopDisplay());
    try {
        display->window_ = std::make_shared<DesktopWindow>(window, displayScale());
    } catch (const std::runtime_error& error) {
        runWithoutWindow(error.what());
        return nullptr;
    }
    DesktopWindow::attach(display->window_);

    if (const char* path = environment("FENWO_WINDOW_PICTURE")) {
        const sigset_t signals = pictureSignal();
        display->pictureRequests_ = signalfd(-1, &signals, SFD_NONBLOCK | SFD_CLOEXEC);
        display->picturePath_ = path;
        DesktopDisplay* self = display.get();
        dispatch::RunLoop::addSource(self->pictureRequests_, [self] {
            signalfd_siginfo info;
            while (read(self->pictureRequests_, &info, sizeof info) == sizeof info) {
            }
            if (!self->window_->writePicture(*self->picturePath_)) {
                std::fprintf(stderr, "Cannot write the window's picture to %s\n",
                             self->picturePath_->c_str());
            }
        });
    }
    return display;
}

DesktopDisplay::~DesktopDisplay() {
    if (pictureRequests_ >= 0) {
        dispatch::RunLoop::removeSource(pictureRequests_);
        close(pictureRequests_);
    }
    // The window goes at once; SDL's video stays until the process ends, which follows. Quitting
    // it would unload the drivers it loaded (the GL driver, libdbus) while allocations of
    // theirs are still held, and leave those unreachable.
    window_.reset();
}

}  // namespace desktop
