/*
 * Builds colours from white levels, RGB or HSB and always stores the result as RGB components. It
 * reads colours back as RGB directly or as HSB through the inverse of the same sector formulas.
 */
#include "uikit/views/Color.h"

#include <algorithm>
#include <cmath>

namespace uikit {

Color Color::withWhite(CGFloat white, CGFloat alpha) {
    return Color(coregraphics::Color{white, white, white, alpha});
}

Color Color::withRGBA(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha) {
    return Color(coregraphics::Color{red, green, blue, alpha});
}

Color Color::withHSBA(CGFloat hue, CGFloat saturation, CGFloat brightness, CGFloat alpha) {
    // Six sectors of the wheel; within each, one component rises or falls linearly.
    CGFloat h = hue - std::floor(hue);
    CGFloat sector = h * 6;
    // The modulo keeps the index in 0...5 even if rounding makes the sector reach exactly 6.
    int index = static_cast<int>(std::floor(sector)) % 6;
    // Worked example: hue 0.25, saturation 1, brightness 1 gives sector 1.5, index 1 and f 0.5. So
    // q = 0.5, p = 0, and the result is (0.5, 1, 0).
    CGFloat f = sector - std::floor(sector);
    CGFloat v = brightness;
    CGFloat p = v * (1 - saturation);
    CGFloat q = v * (1 - saturation * f);
    CGFloat t = v * (1 - saturation * (1 - f));
    switch (index) {
        case 0:
            return withRGBA(v, t, p, alpha);
        case 1:
            return withRGBA(q, v, p, alpha);
        case 2:
            return withRGBA(p, v, t, alpha);
        case 3:
            return withRGBA(p, q, v, alpha);
        case 4:
            return withRGBA(t, p, v, alpha);
        default:
            return withRGBA(v, p, q, alpha);
    }
}

Color Color::black() {
    return withWhite(0);
}
Color Color::darkGray() {
    return withWhite(1.0 / 3.0);
}
Color Color::lightGray() {
    return withWhite(2.0 / 3.0);
}
Color Color::white() {
    return withWhite(1);
}
Color Color::gray() {
    return withWhite(0.5);
}
Color Color::red() {
    return withRGBA(1, 0, 0);
}
Color Color::green() {
    return withRGBA(0, 1, 0);
}
Color Color::blue() {
    return withRGBA(0, 0, 1);
}
Color Color::cyan() {
    return withRGBA(0, 1, 1);
}
Color Color::yellow() {
    return withRGBA(1, 1, 0);
}
Color Color::magenta() {
    return withRGBA(1, 0, 1);
}
Color Color::orange() {
    return withRGBA(1, 0.5, 0);
}
Color Color::purple() {
    return withRGBA(0.5, 0, 0.5);
}
Color Color::brown() {
    return withRGBA(0.6, 0.4, 0.2);
}
Color Color::clear() {
    return withWhite(0, 0);
}

// Keeps the RGB components and replaces only the alpha.
Color Color::withAlphaComponent(CGFloat alpha) const {
    return withRGBA(rgba_.red, rgba_.green, rgba_.blue, alpha);
}

bool Color::getRed(CGFloat& red, CGFloat& green, CGFloat& blue, CGFloat& alpha) const {
    red = rgba_.red;
    green = rgba_.green;
    blue = rgba_.blue;
    alpha = rgba_.alpha;
    // Always succeeds, because every colour is stored as RGB.
    return true;
}

bool Color::getHue(CGFloat& hue, CGFloat& saturation, CGFloat& brightness, CGFloat& alpha) const {
    const CGFloat r = rgba_.red;
    const CGFloat g = rgba_.green;
    const CGFloat b = rgba_.blue;
    // Brightness is the largest component, and saturation is the spread between components divided
    // by it. Orange (1, 0.5, 0) gives brightness 1 and saturation 1.
    const CGFloat max = std::max({r, g, b});
    const CGFloat delta = max - std::min({r, g, b});
    brightness = max;
    saturation = max > 0 ? delta / max : 0;
    alpha = rgba_.alpha;
    // Greys have no spread, so hue is fixed at 0 and the divisions below are skipped.
    if (delta <= 0) {
        hue = 0;
        return true;
    }
    CGFloat h;
    if (max == r) {
        // Orange: red is the largest, so h = (0.5 - 0) / 1 = 0.5, and hue becomes 0.5 / 6, about
        // 0.083.
        h = (g - b) / delta;
    } else if (max == g) {
        h = 2 + (b - r) / delta;
    } else {
        h = 4 + (r - g) / delta;
    }
    h /= 6;
    // Only the red branch can go negative. Magenta (1, 0, 1) gives h = -1, then -1/6, which wraps
    // to 5/6.
    hue = h < 0 ? h + 1 : h;
    return true;
}

std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << c.cgColor();
}

}  // namespace uikit
