#pragma once

namespace coregraphics {

// Which corners of a rect a corner radius rounds (y grows downwards: the top is minY). The
// bits are the platform's layer corner mask's.
enum class RectCorners : unsigned {
    none = 0,
    topLeft = 1,
    topRight = 2,
    bottomLeft = 4,
    bottomRight = 8,
    top = 3,
    all = 15,
};

constexpr bool contains(RectCorners set, RectCorners corner) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(corner)) != 0;
}

}  // namespace coregraphics
