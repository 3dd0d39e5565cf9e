/*
 * Blends two values of the same kind component by component: numbers, points, sizes and rectangles
 * move linearly by the fraction, and colours move channel by channel, alpha included.
 */
#include "quartzcore/AnimatedValue.h"

namespace quartzcore {

namespace {

using coregraphics::Color;
using coregraphics::Point;
using coregraphics::Rect;
using coregraphics::Size;

double mix(double a, double b, double f) {
    return a + (b - a) * f;
}

Point mix(const Point& a, const Point& b, double f) {
    return {mix(a.x, b.x, f), mix(a.y, b.y, f)};
}

Size mix(const Size& a, const Size& b, double f) {
    return {mix(a.width, b.width, f), mix(a.height, b.height, f)};
}

Rect mix(const Rect& a, const Rect& b, double f) {
    return Rect(mix(a.origin, b.origin, f), mix(a.size, b.size, f));
}

std::optional<Color> mix(const std::optional<Color>& a, const std::optional<Color>& b, double f) {
    if (!a && !b) {
        return std::nullopt;
    }
    // When one side is missing, it stands in as the other colour with alpha 0, so nothing to red
    // (1, 0, 0, 1) at fraction 0.5 gives (1, 0, 0, 0.5).
    const Color from = a.value_or(Color{b->red, b->green, b->blue, 0});
    const Color to = b.value_or(Color{a->red, a->green, a->blue, 0});
    return Color{mix(from.red, to.red, f), mix(from.green, to.green, f), mix(from.blue, to.blue, f),
                 mix(from.alpha, to.alpha, f)};
}

}  // namespace

AnimatedValue interpolate(const AnimatedValue& from, const AnimatedValue& to, double fraction) {
    // Values of different kinds, or a target that holds no value, jump straight to the target.
    if (from.index() != to.index() || std::holds_alternative<std::monostate>(to)) {
        return to;
    }
    return std::visit(
        [&](const auto& a) -> AnimatedValue {
            using T = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return a;
            } else {
                return mix(a, std::get<T>(to), fraction);
            }
        },
        from);
}

}  // namespace quartzcore
