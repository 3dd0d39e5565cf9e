#pragma once

#include <ostream>

#include "coregraphics/Geometry.h"

namespace coregraphics {

// A colour as the drawing layer stores it: device RGB components and alpha, each 0...1.
struct Color {
    CGFloat red = 0;
    CGFloat green = 0;
    CGFloat blue = 0;
    CGFloat alpha = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

std::ostream& operator<<(std::ostream& os, const Color& c);

}  // namespace coregraphics
