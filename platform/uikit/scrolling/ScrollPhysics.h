#pragma once

#include "coregraphics/Geometry.h"

namespace uikit {

// The motion of a scroll view's offset on one axis once the finger has let go: it glides
// and slows down while it lies within its range, and a critically damped spring pulls it
// back to the nearest end when it lies beyond (the bounce). Time is passed in, so the same
// steps always give the same motion.
class ScrollPhysics {
  public:
    using CGFloat = coregraphics::CGFloat;

    // The share of the speed kept per millisecond of gliding.
    static constexpr double decelerationRate = 0.998;
    // How stiff the spring is, in radians per second.
    static constexpr double springFrequency = 2 * 3.141592653589793 * 2;
    // Below this speed (points per second), within range, the motion stops.
    static constexpr double restingSpeed = 5;

    // Starts the motion at a position with a speed (points per second, positive to larger
    // offsets) in the range [minimum, maximum].
    void release(CGFloat position, double velocity, CGFloat minimum, CGFloat maximum);
    void stop() { moving_ = false; }
    bool isMoving() const { return moving_; }
    CGFloat position() const { return position_; }
    double velocity() const { return velocity_; }

    // Advances the motion by the seconds given.
    void advance(double seconds);

  private:
    // Glides for up to the seconds given; answers the time used.
    double glide(double seconds);
    void spring(double seconds, CGFloat end);

    CGFloat position_ = 0;
    double velocity_ = 0;
    CGFloat minimum_ = 0;
    CGFloat maximum_ = 0;
    bool moving_ = false;
};

}  // namespace uikit
