#pragma once

#include <memory>

#include "coregraphics/Geometry.h"
#include "uikit/views/Touch.h"

namespace uikit {

class View;

// Turns a mouse (or a touchpad's pointer) over a window into the touches a finger makes:
// the button going down begins a touch on the view the root's hit test finds, motion with
// the button held moves it, the button going up ends it, and the pointer leaving the
// window cancels it. Points are in the root view's coordinates; times in seconds on the
// window system's clock. Pressing anywhere but in a text field ends editing, as the
// keyboard closes when the person taps elsewhere.
class PointerInput {
  public:
    using Point = coregraphics::Point;
    using CGFloat = coregraphics::CGFloat;

    explicit PointerInput(std::shared_ptr<View> root);

    void buttonDown(Point location, double time);
    void moved(Point location, double time);
    void buttonUp(Point location, double time);
    void left(double time);
    // The wheel scrolls the innermost scroll view under the pointer that can move.
    void wheel(Point location, CGFloat dx, CGFloat dy);

    // The view following the touch under way, if any.
    std::shared_ptr<View> touchedView() const { return target_; }

  private:
    std::shared_ptr<View> root_;
    std::shared_ptr<View> target_;
    TouchRef touch_;
};

}  // namespace uikit
