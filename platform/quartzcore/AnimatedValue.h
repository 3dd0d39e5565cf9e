#pragma once

#include <optional>
#include <variant>

#include "coregraphics/Color.h"
#include "coregraphics/Geometry.h"

namespace quartzcore {

// A value an animation moves between. Properties that change in one step (hidden, contents,
// the gradient's stops) keep none: their animations are recorded but show the new value.
using AnimatedValue = std::variant<std::monostate, double, coregraphics::Point, coregraphics::Size,
                                   coregraphics::Rect, std::optional<coregraphics::Color>>;

// The value `fraction` of the way from `from` to `to` (both of the same kind; otherwise `to`).
// A missing colour moves as the other colour made transparent.
AnimatedValue interpolate(const AnimatedValue& from, const AnimatedValue& to, double fraction);

}  // namespace quartzcore
