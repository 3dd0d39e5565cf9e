#pragma once

#include <functional>
#include <memory>
#include <string>

#include "coregraphics/Geometry.h"
#include "quartzcore/AnimatedValue.h"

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
    // The view is drawn fading in to its alpha while shrinking from 1.2 times its size, as an
    // alert comes up.
    static void popIn(View& view);
    // The view is drawn changing from `from` to its present value of the layer property `key`
    // (`duration` long).
    static void animateFrom(View& view, const std::string& key, quartzcore::AnimatedValue from);
    // The view, just taken out of `container`, is drawn moving by `offset` from where it was,
    // and fading out when `fade` is set; above the container's other subviews' layers, or
    // just below `below`'s layer when one is given. `whenGone` runs once it is no longer drawn
    // (at once when it is not drawn leaving), unless it has been put in a view tree again.
    static void leave(View& container, const std::shared_ptr<View>& view, Point offset, bool fade,
                      const View* below = nullptr, std::function<void()> whenGone = {});
};

}  // namespace uikit
