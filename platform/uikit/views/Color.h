#pragma once

#include <ostream>

#include "coregraphics/Color.h"

namespace uikit {

// A colour as the UI works with it: device RGB components and alpha, each 0...1. Colours made
// from a white level or from hue, saturation and brightness are stored as their RGB equivalent,
// and two colours are equal when their components are.
class Color {
  public:
    using CGFloat = coregraphics::CGFloat;

    // Opaque black.
    Color() = default;
    explicit Color(const coregraphics::Color& color) : rgba_(color) {}

    static Color withWhite(CGFloat white, CGFloat alpha = 1);
    static Color withRGBA(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha = 1);
    // Hue 0...1 goes once round the colour wheel (0 and 1 are both red).
    static Color withHSBA(CGFloat hue, CGFloat saturation, CGFloat brightness, CGFloat alpha = 1);

    // The platform's fixed named colours.
    static Color black();      // white 0
    static Color darkGray();   // white 1/3
    static Color lightGray();  // white 2/3
    static Color white();      // white 1
    static Color gray();       // white 0.5
    static Color red();        // 1, 0, 0
    static Color green();      // 0, 1, 0
    static Color blue();       // 0, 0, 1
    static Color cyan();       // 0, 1, 1
    static Color yellow();     // 1, 1, 0
    static Color magenta();    // 1, 0, 1
    static Color orange();     // 1, 0.5, 0
    static Color purple();     // 0.5, 0, 0.5
    static Color brown();      // 0.6, 0.4, 0.2
    static Color clear();      // white 0, alpha 0

    coregraphics::Color cgColor() const { return rgba_; }
    Color withAlphaComponent(CGFloat alpha) const;

    // Reading the components back; both always succeed for these colours.
    bool getRed(CGFloat& red, CGFloat& green, CGFloat& blue, CGFloat& alpha) const;
    // Hue is 0 for greys; saturation is 0 for black.
    bool getHue(CGFloat& hue, CGFloat& saturation, CGFloat& brightness, CGFloat& alpha) const;

    friend bool operator==(const Color&, const Color&) = default;

  private:
    coregraphics::Color rgba_{0, 0, 0, 1};
};

std::ostream& operator<<(std::ostream& os, const Color& c);

}  // namespace uikit
