#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "desktop/RunLoopTimer.h"
#include "desktop/WindowInput.h"
#include "desktop/WindowPicture.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace uikit {
class Window;
}

namespace desktop {

// A uikit::Window shown in a window of the desktop (SDL on X11), sized to the screen at the
// display's scale. It sleeps with the main run loop: the X connection joins the loop's one
// wait, and after every pass of the loop the window takes the events SDL has queued, lays
// out, and presents a frame when something changed, uploading only the areas redrawn. While
// content glides or bounces (or animations play) a timer brings a frame every 1/60 s; when
// everything rests there is no timer. The status bar's clock moves once a minute.
//
// SDL's video subsystem must be running; main thread only.
class DesktopWindow {
  public:
    // Throws std::runtime_error when SDL cannot make the window or the window system gives
    // no descriptor to wait on.
    DesktopWindow(std::shared_ptr<uikit::Window> window, double displayScale);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Starts taking part in the run loop's passes (after each, before it waits).
    static void attach(const std::shared_ptr<DesktopWindow>& window);

    // Writes what the window shows as a PNG file (through a temporary file beside it, so a
    // reader never sees half of one); false when it cannot be written.
    bool writePicture(const std::filesystem::path& path);

    // How many frames were presented, and how many times the frame timer fired.
    std::uint64_t framesPresented() const { return framesPresented_; }
    std::uint64_t frameTicks() const { return frameTicks_; }

  private:
    // What a pass of the run loop ends with.
    void afterPass();
    // Takes every event SDL has; true when there was one.
    bool takeEvents();
    void handle(const SDL_Event& event);
    void followFirstResponder();
    void presentFrame();
    void show();
    // Starts or continues the frame clock while anything moves.
    void scheduleFrames();
    void frameTick();
    bool anythingMoves() const;
    void scheduleClock();

    std::shared_ptr<uikit::Window> window_;
    double displayScale_;
    SDL_Window* sdlWindow_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int eventDescriptor_ = -1;
    WindowPicture picture_;
    std::optional<WindowInput> input_;
    RunLoopTimer frameTimer_;
    RunLoopTimer clockTimer_;
    // When the frame clock last advanced the moving content; none while nothing moves.
    std::optional<double> lastTick_;
    // The media time of the frame drawn last.
    double lastFrameTime_ = 0;
    bool needsShow_ = false;
    std::uint64_t framesPresented_ = 0;
    std::uint64_t frameTicks_ = 0;
};

}  // namespace desktop
