#pragma once

#include <memory>

#include <SDL2/SDL_events.h>

#include "uikit/input/KeyboardInput.h"
#include "uikit/input/PointerInput.h"

namespace uikit {
class Window;
}

namespace desktop {

// What a desktop window's events become: the left button, the pointer and the wheel go to
// the window's PointerInput as one finger (points are the window's pixels over the display
// scale), typed text and editing keys (backspace, the left and right arrows, Return, Ctrl with
// A, C, X or V) to its KeyboardInput. The pointer leaving the window, or the window losing
// the focus, while the button is held cancels the touch.
class WindowInput {
  public:
    // How far one step of a mouse wheel scrolls, in points.
    static constexpr double pointsPerWheelStep = 40;

    WindowInput(std::shared_ptr<uikit::Window> window, double displayScale,
                std::shared_ptr<uikit::Clipboard> clipboard);

    // Hands the event on; false when it is not an input event of this class.
    bool handle(const SDL_Event& event);

  private:
    coregraphics::Point pointAt(int x, int y) const;
    void handleKey(const SDL_KeyboardEvent& key);

    std::shared_ptr<uikit::Window> window_;
    double displayScale_;
    uikit::PointerInput pointer_;
    uikit::KeyboardInput keyboard_;
};

}  // namespace desktop
