#pragma once

#include <ostream>

namespace coregraphics {

// Geometry in points. CGFloat is a double on every device we run on.
using CGFloat = double;

struct Point {
    CGFloat x = 0;
    CGFloat y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    CGFloat width = 0;
    CGFloat height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    Point origin;
    Size size;

    Rect() = default;
    Rect(Point o, Size s) : origin(o), size(s) {}
    Rect(CGFloat x, CGFloat y, CGFloat w, CGFloat h) : origin{x, y}, size{w, h} {}

    CGFloat x() const { return origin.x; }
    CGFloat y() const { return origin.y; }
    CGFloat width() const { return size.width; }
    CGFloat height() const { return size.height; }
    CGFloat minX() const;
    CGFloat midX() const;
    CGFloat maxX() const;
    CGFloat minY() const;
    CGFloat midY() const;
    CGFloat maxY() const;
    bool contains(Point p) const;
    // True when the two rects share some area; rects that only touch do not.
    bool intersects(const Rect& other) const;
    // A rect shrunk (positive dx, dy) or grown (negative) on every side.
    Rect insetBy(CGFloat dx, CGFloat dy) const;
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct EdgeInsets {
    CGFloat top = 0;
    CGFloat left = 0;
    CGFloat bottom = 0;
    CGFloat right = 0;
    friend bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

// The smallest rect that holds both.
Rect unionRect(const Rect& a, const Rect& b);
// The area the two share; an empty rect (zero size) when they share none.
Rect intersectionRect(const Rect& a, const Rect& b);

std::ostream& operator<<(std::ostream& os, const Point& p);
std::ostream& operator<<(std::ostream& os, const Size& s);
std::ostream& operator<<(std::ostream& os, const Rect& r);
std::ostream& operator<<(std::ostream& os, const EdgeInsets& e);

}  // namespace coregraphics
