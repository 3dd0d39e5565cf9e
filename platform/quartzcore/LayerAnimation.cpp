/*
 * Times one property animation and eases between its from value and the model value.
 */
#include "quartzcore/LayerAnimation.h"

namespace quartzcore {

bool LayerAnimation::isRunning(double mediaTime) const {
    return mediaTime >= beginTime && mediaTime < beginTime + duration;
}

AnimatedValue LayerAnimation::valueAt(double mediaTime, const AnimatedValue& modelValue) const {
    // A zero duration is never running, so the division below never divides by zero.
    if (!isRunning(mediaTime)) {
        return modelValue;
    }
    return interpolate(fromValue, modelValue, timing.valueAt((mediaTime - beginTime) / duration));
}

}  // namespace quartzcore
