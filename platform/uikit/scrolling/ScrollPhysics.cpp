#include "uikit/scrolling/ScrollPhysics.h"

#include <algorithm>
#include <cmath>

namespace uikit {

namespace {

// Steps short enough that content the spring swings back into the range starts gliding
// close to where it really does.
constexpr double substep = 1.0 / 240;

}  // namespace

void ScrollPhysics::release(CGFloat position, double velocity, CGFloat minimum, CGFloat maximum) {
    position_ = position;
    velocity_ = velocity;
    minimum_ = minimum;
    maximum_ = std::max(minimum, maximum);
    moving_ = true;
    advance(0);
}

void ScrollPhysics::advance(double seconds) {
    double left = seconds;
    do {
        if (!moving_) {
            return;
        }
        double step = std::min(left, substep);
        if (position_ < minimum_ || (position_ == minimum_ && velocity_ < 0)) {
            spring(step, minimum_);
        } else if (position_ > maximum_ || (position_ == maximum_ && velocity_ > 0)) {
            spring(step, maximum_);
        } else {
            step = glide(step);
        }
        left -= step;
    } while (left > 0);
}

double ScrollPhysics::glide(double seconds) {
    // v(t) = v0 k^(1000 t); the distance is its integral.
    const double perSecond = 1000 * std::log(decelerationRate);
    // Reaching an end within the step, the glide stops there and the spring takes over, so
    // the motion is the same whatever the frame rate.
    const CGFloat end = velocity_ > 0 ? maximum_ : minimum_;
    const double reach = 1 + (end - position_) * perSecond / velocity_;
    if (velocity_ != 0 && reach > 0) {
        const double toEnd = std::log(reach) / perSecond;
        if (toEnd < seconds) {
            position_ = end;
            velocity_ *= reach;
            return toEnd > 0 ? toEnd : 0;
        }
    }
    const double kept = std::exp(perSecond * seconds);
    position_ += velocity_ * (kept - 1) / perSecond;
    velocity_ *= kept;
    if (std::abs(velocity_) < restingSpeed) {
        velocity_ = 0;
        moving_ = false;
    }
    return seconds;
}

void ScrollPhysics::spring(double seconds, CGFloat end) {
    // Critically damped: x(t) = (x0 + (v0 + w x0) t) e^(-w t), with x the overshoot.
    const double w = springFrequency;
    const double x0 = position_ - end;
    const double b = velocity_ + w * x0;
    const double decay = std::exp(-w * seconds);
    const double x = (x0 + b * seconds) * decay;
    velocity_ = (velocity_ - w * b * seconds) * decay;
    position_ = end + x;
    if (std::abs(x) < 0.5 && std::abs(velocity_) < restingSpeed) {
        position_ = end;
        velocity_ = 0;
        moving_ = false;
    }
}

}  // namespace uikit
