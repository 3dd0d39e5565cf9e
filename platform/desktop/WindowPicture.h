#pragma once

#include <memory>
#include <vector>

#include "coregraphics/Bitmap.h"
#include "render/LayerRenderer.h"

namespace uikit {
class StatusBar;
class Window;
}  // namespace uikit

namespace desktop {

// What a desktop window shows: the window's layer tree with the status bar over it, as the
// device's screen composes them, kept up to date frame by frame. Each of the two trees has
// its own renderer, so a frame redraws only where either changed, and only those areas are
// composed again.
class WindowPicture {
  public:
    using Rect = coregraphics::Rect;

    // A picture of the window's bounds at the screen's scale.
    explicit WindowPicture(const uikit::Window& window);
    ~WindowPicture();

    // Draws what changed in the window and the bar as they show at `mediaTime` (the bar
    // follows the style the window's top controller asks for). Returns the areas redrawn, in
    // points on whole pixels; none when nothing changed. The first frame draws everything.
    std::vector<Rect> update(uikit::Window& window, double mediaTime);
    // Sets the bar's clock to the time now; true when it changed.
    bool refreshClock();

    const coregraphics::Bitmap& bitmap() const { return picture_; }
    const uikit::StatusBar& statusBar() const { return *bar_; }

  private:
    std::shared_ptr<uikit::StatusBar> bar_;
    render::LayerRenderer windowRenderer_;
    render::LayerRenderer barRenderer_;
    coregraphics::Bitmap picture_;
};

}  // namespace desktop
