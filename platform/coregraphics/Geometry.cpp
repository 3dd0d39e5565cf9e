/*
 * Derives edges, centres, containment, overlap, insets, unions and intersections of rects in
 * points. A negative width or height is always read as the same area standardised, so every edge
 * comes from the min or max of the origin and the origin plus size. Also formats the value types
 * for streams.
 */
#include "coregraphics/Geometry.h"

#include <algorithm>
#include <cmath>

namespace coregraphics {

// Like the platform, a rect with a negative size is read as its standardised form.
CGFloat Rect::minX() const {
    return std::min(origin.x, origin.x + size.width);
}
CGFloat Rect::maxX() const {
    return std::max(origin.x, origin.x + size.width);
}
CGFloat Rect::midX() const {
    // This is correct for either sign: origin 10 and width -4 give minX 6, maxX 10 and midX 8.
    return origin.x + size.width / 2;
}
CGFloat Rect::minY() const {
    return std::min(origin.y, origin.y + size.height);
}
CGFloat Rect::maxY() const {
    return std::max(origin.y, origin.y + size.height);
}
CGFloat Rect::midY() const {
    return origin.y + size.height / 2;
}

bool Rect::contains(Point p) const {
    // The test is half-open: a point on the max edge is outside, so two rects sharing an edge
    // never both contain it.
    return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
}

bool Rect::intersects(const Rect& other) const {
    return std::min(maxX(), other.maxX()) > std::max(minX(), other.minX()) &&
           std::min(maxY(), other.maxY()) > std::max(minY(), other.minY());
}

Rect Rect::insetBy(CGFloat dx, CGFloat dy) const {
    // The result is standardised: Rect(10, 10, -4, 6) inset by 1 gives (7, 11, 2, 4).
    return Rect(minX() + dx, minY() + dy, std::abs(size.width) - 2 * dx,
                std::abs(size.height) - 2 * dy);
}

std::ostream& operator<<(std::ostream& os, const Point& p) {
    return os << "(" << p.x << ", " << p.y << ")";
}
std::ostream& operator<<(std::ostream& os, const Size& s) {
    return os << "(" << s.width << ", " << s.height << ")";
}
std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << "(" << r.origin.x << ", " << r.origin.y << ", " << r.size.width << ", "
              << r.size.height << ")";
}
std::ostream& operator<<(std::ostream& os, const EdgeInsets& e) {
    return os << "{" << e.top << ", " << e.left << ", " << e.bottom << ", " << e.right << "}";
}

Rect unionRect(const Rect& a, const Rect& b) {
    const CGFloat left = std::min(a.minX(), b.minX());
    const CGFloat top = std::min(a.minY(), b.minY());
    // An empty rect still counts, because its origin is taken in: (0, 0, 0, 0) with (10, 10, 5, 5)
    // gives (0, 0, 15, 15).
    return Rect(left, top, std::max(a.maxX(), b.maxX()) - left, std::max(a.maxY(), b.maxY()) - top);
}

Rect intersectionRect(const Rect& a, const Rect& b) {
    const CGFloat left = std::max(a.minX(), b.minX());
    const CGFloat top = std::max(a.minY(), b.minY());
    const CGFloat right = std::min(a.maxX(), b.maxX());
    const CGFloat bottom = std::min(a.maxY(), b.maxY());
    if (right <= left || bottom <= top) {
        return Rect(left, top, 0, 0);
    }
    return Rect(left, top, right - left, bottom - top);
}

}  // namespace coregraphics
