#pragma once

#include <functional>
#include <string>

#include "quartzcore/AnimatedValue.h"
#include "quartzcore/TimingFunction.h"

namespace quartzcore {

// One implicit animation of a layer property: from the value shown when the property changed
// to the layer's model value, over `duration` seconds from `beginTime` (media time).
struct LayerAnimation {
    std::string keyPath;
    AnimatedValue fromValue;
    double beginTime = 0;
    double duration = 0;
    TimingFunction timing = TimingFunction::easeInEaseOut();
    // Runs once a renderer has drawn the animation's end and removed it (not when it is
    // replaced or removed before then).
    std::function<void()> didFinish;

    // Under way at `mediaTime`: begun and not yet over.
    bool isRunning(double mediaTime) const;
    // What the property shows at `mediaTime` when its model value is `modelValue`: the model
    // value outside the animation's time.
    AnimatedValue valueAt(double mediaTime, const AnimatedValue& modelValue) const;
};

}  // namespace quartzcore
