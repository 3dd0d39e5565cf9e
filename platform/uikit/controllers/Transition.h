#pragma once

#include <memory>

#include "coregraphics/Geometry.h"

namespace uikit {

class View;

// How controllers' views arrive and leave on screen. The views' model values (frames, the
// tree) change at once, as tests and automation read them; only what is drawn moves, through
// animations on the layers. A view that left its container keeps being drawn there, inside a
// layer of its own that holds it alive, until its animation has been drawn to the end.
//
// Nothing animates in a window that no renderer draws (one that was never drawn frame by
// frame): there is nobody to see it, and no frame would end the animation.
class Transition {
  public:
    using Point = coregraphics::Point;

    // How long presentations and navigation take, in seconds.
    static constexpr double duration = 0.35;

    // Whether a renderer draws the window the view is in, frame by frame.
    static bool isDrawn(const View& view);

    // The view is drawn coming from `offset` away from where it is.
    static void slideIn(View& view, Point offset);
    // The view is drawn fading in to its alpha.
    static void fadeIn(View& view);
    // The view, just taken out of `container`, is drawn moving by `offset` from where it was,
    // and fading out when `fade` is set; above the container's other subviews' layers, or
    // just below `below`'s layer when one is given.
    static void leave(View& container, const std::shared_ptr<View>& view, Point offset, bool fade,
                      const View* below = nullptr);
};

}  // namespace uikit
