#pragma once

#include <filesystem>
#include <memory>
#include <optional>

namespace desktop {

class DesktopWindow;

// The desktop an app shows its key window on, when it runs under one: SDL's video on the X
// display ($DISPLAY; a Wayland desktop's X server, XWayland, serves too). Without one the
// app runs as before, without a window, and says so in one line.
//
// The environment may ask for:
// - FENWO_DISPLAY_SCALE: window pixels per point (default 2, the screen's scale).
// - FENWO_WINDOW_PICTURE: a path; on SIGUSR1 the app writes what its window shows there as
//   a PNG file (tests read it).
class DesktopDisplay {
  public:
    // Makes ApplicationMain open the window once the app has launched. Called by main
    // before ApplicationMain, before any thread starts (picture requests block SIGUSR1).
    static void install();

    // Opens the key window on the desktop; null (after the one line) when there is none.
    static std::shared_ptr<DesktopDisplay> open();

    // Closes the window. SDL's video stays initialised for the rest of the process.
    ~DesktopDisplay();
    DesktopDisplay(const DesktopDisplay&) = delete;
    DesktopDisplay& operator=(const DesktopDisplay&) = delete;

    DesktopWindow& window() const { return *window_; }

  private:
    DesktopDisplay() = default;

    std::shared_ptr<DesktopWindow> window_;
    int pictureRequests_ = -1;  // a signalfd for SIGUSR1
    std::optional<std::filesystem::path> picturePath_;
};

}  // namespace desktop
