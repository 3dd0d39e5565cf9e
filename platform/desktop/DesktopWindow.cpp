#include "desktop/DesktopWindow.h"

#include <SDL2/SDL.h>
#include <cairo.h>

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>

#include "desktop/EventDescriptor.h"
#include "desktop/SDLClipboard.h"
#include "dispatch/MainQueue.h"
#include "dispatch/RunLoop.h"
#include "quartzcore/Layer.h"
#include "quartzcore/MediaTime.h"
#include "uikit/application/Application.h"
#include "uikit/controllers/Window.h"
#include "uikit/controls/TextField.h"
#include "uikit/scrolling/ScrollView.h"
#include "uikit/views/Screen.h"

namespace desktop {

namespace {

constexpr double frameInterval = 1.0 / 60;
// A pass takes the events that came while it drew; after this many rounds the rest are left
// to a pass of their own.
constexpr int maximumRoundsPerPass = 8;

std::weak_ptr<DesktopWindow>& attached() {
    static std::weak_ptr<DesktopWindow> window;
    return window;
}

std::runtime_error sdlError(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

// Calls visit with every scroll view in the tree.
template <class Visit>
void forEachScrollView(const std::shared_ptr<uikit::View>& view, const Visit& visit) {
    if (auto scroll = std::dynamic_pointer_cast<uikit::ScrollView>(view)) {
        visit(*scroll);
    }
    for (const auto& subview : view->subviews()) {
        forEachScrollView(subview, visit);
    }
}

}  // namespace

DesktopWindow::DesktopWindow(std::shared_ptr<uikit::Window> window, double displayScale)
    : window_(std::move(window)),
      displayScale_(displayScale),
      picture_(*window_),
      frameTimer_(CLOCK_MONOTONIC, [this] { frameTick(); }),
      clockTimer_(CLOCK_REALTIME, [this] {
          picture_.refreshClock();
          scheduleClock();
      }) {
    const coregraphics::Size size = window_->bounds().size;
    sdlWindow_ = SDL_CreateWindow("Fenwo", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                  static_cast<int>(std::lround(size.width * displayScale_)),
                                  static_cast<int>(std::lround(size.height * displayScale_)),
                                  SDL_WINDOW_HIDDEN);
    if (sdlWindow_ == nullptr) {
        throw sdlError("Cannot open a window");
    }
    renderer_ = SDL_CreateRenderer(sdlWindow_, -1, 0);
    if (renderer_ == nullptr) {
        renderer_ = SDL_CreateRenderer(sdlWindow_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_ == nullptr) {
        SDL_DestroyWindow(sdlWindow_);
        throw sdlError("Cannot draw into the window");
    }
    // The picture keeps the screen's pixels; a display of another scale shows it scaled.
    const coregraphics::Bitmap& bitmap = picture_.bitmap();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                 bitmap.pixelWidth(), bitmap.pixelHeight());
    const std::optional<int> descriptor = eventDescriptor(sdlWindow_);
    if (texture_ == nullptr || !descriptor) {
        const std::runtime_error error = texture_ == nullptr
                                             ? sdlError("Cannot make the window's picture")
                                             : std::runtime_error("The window system is not X11");
        if (texture_ != nullptr) {
            SDL_DestroyTexture(texture_);
        }
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(sdlWindow_);
        throw error;
    }
    // Alpha in the picture is coverage of what lies under the window: nothing, shown black.
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    // Shown only now: an accelerated renderer makes SDL replace the window it was given, and a
    // window shown before that would appear, vanish and appear again under another id.
    SDL_ShowWindow(sdlWindow_);
    eventDescriptor_ = *descriptor;
    // SDL starts with text input on; it follows the first responder instead.
    SDL_StopTextInput();
    input_.emplace(window_, displayScale_, std::make_shared<SDLClipboard>());
    dispatch::RunLoop::addSource(eventDescriptor_, [this] { takeEvents(); });
    scheduleClock();
}

DesktopWindow::~DesktopWindow() {
    dispatch::RunLoop::removeSource(eventDescriptor_);
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(sdlWindow_);
}

void DesktopWindow::attach(const std::shared_ptr<DesktopWindow>& window) {
    // Observers stay for the life of the process; this one serves the window attached now.
    static const bool observing = [] {
        dispatch::RunLoop::addBeforeWaitingObserver([] {
            if (auto current = attached().lock()) {
                current->afterPass();
            }
        });
        return true;
    }();
    (void)observing;
    attached() = window;
}

void DesktopWindow::afterPass() {
    // Xlib may read events off the connection while SDL draws, where the loop's wait cannot
    // see them; so the events are taken again after each frame, until none came.
    takeEvents();
    bool hadEvents = true;
    for (int round = 0; hadEvents && round < maximumRoundsPerPass; ++round) {
        followFirstResponder();
        window_->layoutIfNeeded();
        presentFrame();
        hadEvents = takeEvents();
    }
    if (hadEvents) {
        // Events may wait in SDL's queue, where the loop's wait cannot see them: an empty
        // task brings the next pass at once.
        dispatch::MainQueue::shared().async([] {});
    }
    scheduleFrames();
}

bool DesktopWindow::takeEvents() {
    bool any = false;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        any = true;
        handle(event);
    }
    return any;
}

void DesktopWindow::handle(const SDL_Event& event) {
    if (input_->handle(event)) {
        return;
    }
    if (event.type == SDL_QUIT ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
        // Closing the window ends the app as an interrupt does.
        uikit::Application::quit();
    } else if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                                 event.window.event == SDL_WINDOWEVENT_SHOWN)) {
        needsShow_ = true;
    } else if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
        // The texture's pixels may be gone: upload the whole picture again.
        const coregraphics::Bitmap& bitmap = picture_.bitmap();
        SDL_UpdateTexture(texture_, nullptr, cairo_image_surface_get_data(bitmap.surface()),
                          cairo_image_surface_get_stride(bitmap.surface()));
        needsShow_ = true;
    }
}

void DesktopWindow::followFirstResponder() {
    auto field =
        std::dynamic_pointer_cast<uikit::TextField>(uikit::Responder::currentFirstResponder());
    const bool editing = field && field->window() == window_;
    if (editing == static_cast<bool>(SDL_IsTextInputActive())) {
        return;
    }
    if (editing) {
        // An input method places its candidates by the field.
        const coregraphics::Rect frame = field->frame();
        const coregraphics::Point origin =
            field->convertPointToView(field->bounds().origin, nullptr);
        SDL_Rect area{static_cast<int>(origin.x * displayScale_),
                      static_cast<int>(origin.y * displayScale_),
                      static_cast<int>(frame.width() * displayScale_),
                      static_cast<int>(frame.height() * displayScale_)};
        SDL_SetTextInputRect(&area);
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

void DesktopWindow::presentFrame() {
    lastFrameTime_ = quartzcore::currentMediaTime();
    const std::vector<coregraphics::Rect> areas = picture_.update(*window_, lastFrameTime_);
    const coregraphics::Bitmap& bitmap = picture_.bitmap();
    const double scale = bitmap.scale();
    const int stride = cairo_image_surface_get_stride(bitmap.surface());
    unsigned char* pixels = cairo_image_surface_get_data(bitmap.surface());
    for (const coregraphics::Rect& area : areas) {
        const SDL_Rect cut{static_cast<int>(std::lround(area.x() * scale)),
                           static_cast<int>(std::lround(area.y() * scale)),
                           static_cast<int>(std::lround(area.width() * scale)),
                           static_cast<int>(std::lround(area.height() * scale))};
        SDL_UpdateTexture(texture_, &cut, pixels + cut.y * stride + cut.x * 4, stride);
    }
    if (!areas.empty() || needsShow_) {
        show();
    }
}

void DesktopWindow::show() {
    needsShow_ = false;
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    ++framesPresented_;
}

bool DesktopWindow::anythingMoves() const {
    // An animation under way at the frame just drawn needs the next one.
    bool moves = window_->layer()->hasRunningAnimations(lastFrameTime_);
    forEachScrollView(window_,
                      [&](uikit::ScrollView& scroll) { moves = moves || scroll.isDecelerating(); });
    return moves;
}

void DesktopWindow::scheduleFrames() {
    if (!anythingMoves()) {
        lastTick_.reset();
        frameTimer_.cancel();
        return;
    }
    if (!lastTick_) {
        lastTick_ =
            quartzcore::currentMediaTime();  // motion starts now: its first step is one frame long
    }
    if (!frameTimer_.isScheduled()) {
        frameTimer_.scheduleAfter(frameInterval);
    }
}

void DesktopWindow::frameTick() {
    ++frameTicks_;
    if (!lastTick_) {
        return;
    }
    const double time = quartzcore::currentMediaTime();
    const double elapsed = time - *lastTick_;
    lastTick_ = time;
    forEachScrollView(window_,
                      [&](uikit::ScrollView& scroll) { scroll.advanceScrolling(elapsed); });
}

void DesktopWindow::scheduleClock() {
    // The clock shows minutes: the next change is at the next whole minute.
    const double time =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    clockTimer_.scheduleAt((std::floor(time / 60) + 1) * 60);
}

bool DesktopWindow::writePicture(const std::filesystem::path& path) {
    presentFrame();
    std::filesystem::path partial = path;
    partial += ".partial";
    if (!picture_.bitmap().writePNG(partial)) {
        return false;
    }
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    return !error;
}

}  // namespace desktop
