/*
 * Draws shapes on the borrowed Cairo context: each helper sets the source colour, builds a path
 * and then fills, strokes or clips with it. The rect helpers and the clip share addRoundedRect, so
 * corners round the same way everywhere. Colour and clip stay in Cairo's state, and a clip lasts
 * until the matching restore.
 */
#include "coregraphics/Context.h"

#include <cairo.h>

#include <algorithm>
#include <numbers>

namespace coregraphics {

void Context::setColor(const Color& color) const {
    cairo_set_source_rgba(cairo_, color.red, color.green, color.blue, color.alpha);
}

void Context::addRoundedRect(const Rect& rect, CGFloat cornerRadius, RectCorners corners) const {
    // The radius is never negative and at most half the shorter side: a 40 by 20 rect with radius
    // 15 gets 10.
    const CGFloat r = std::clamp(cornerRadius, 0.0, std::min(rect.width(), rect.height()) / 2);
    if (r <= 0 || corners == RectCorners::none) {
        cairo_rectangle(cairo_, rect.x(), rect.y(), rect.width(), rect.height());
        return;
    }
    constexpr double quarter = std::numbers::pi / 2;
    // Each corner is an arc when it is rounded, else the rect's own corner point.
    const auto corner = [&](RectCorners which, double x, double y, double cx, double cy,
                            double angle) {
        if (contains(corners, which)) {
            cairo_arc(cairo_, cx, cy, r, angle, angle + quarter);
        } else {
            cairo_line_to(cairo_, x, y);
        }
    };
    // The path runs clockwise from the top right. The subpath starts at the first arc or point,
    // with no segment from any earlier point.
    cairo_new_sub_path(cairo_);
    corner(RectCorners::topRight, rect.maxX(), rect.minY(), rect.maxX() - r, rect.minY() + r,
           -quarter);
    corner(RectCorners::bottomRight, rect.maxX(), rect.maxY(), rect.maxX() - r, rect.maxY() - r, 0);
    corner(RectCorners::bottomLeft, rect.minX(), rect.maxY(), rect.minX() + r, rect.maxY() - r,
           quarter);
    corner(RectCorners::topLeft, rect.minX(), rect.minY(), rect.minX() + r, rect.minY() + r,
           2 * quarter);
    cairo_close_path(cairo_);
}

void Context::fillRect(const Rect& rect, const Color& color, CGFloat cornerRadius,
                       RectCorners corners) const {
    setColor(color);
    addRoundedRect(rect, cornerRadius, corners);
    cairo_fill(cairo_);
}

void Context::strokeRect(const Rect& rect, const Color& color, CGFloat width, CGFloat cornerRadius,
                         RectCorners corners) const {
    if (width <= 0) {
        return;
    }
    setColor(color);
    // Cairo strokes centred on the path, so width 2 and radius 8 give a path inset by 1 with
    // radius 7, whose outer edge keeps radius 8.
    addRoundedRect(rect.insetBy(width / 2, width / 2), std::max(0.0, cornerRadius - width / 2),
                   corners);
    cairo_set_line_width(cairo_, width);
    cairo_stroke(cairo_);
}

void Context::fillEllipse(const Rect& rect, const Color& color) const {
    if (rect.width() <= 0 || rect.height() <= 0) {
        return;
    }
    setColor(color);
    // A unit circle under this translate and scale traces the ellipse. Restore drops the transform
    // but not the path. A zero side would make the scale uninvertible, which is why such rects
    // return early.
    cairo_save(cairo_);
    cairo_translate(cairo_, rect.midX(), rect.midY());
    cairo_scale(cairo_, rect.width() / 2, rect.height() / 2);
    cairo_arc(cairo_, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_restore(cairo_);
    cairo_fill(cairo_);
}

void Context::strokeLine(Point from, Point to, const Color& color, CGFloat width) const {
    setColor(color);
    cairo_set_line_width(cairo_, width);
    cairo_move_to(cairo_, from.x, from.y);
    cairo_line_to(cairo_, to.x, to.y);
    cairo_stroke(cairo_);
}

void Context::save() const {
    cairo_save(cairo_);
}

void Context::restore() const {
    cairo_restore(cairo_);
}

void Context::clipToRect(const Rect& rect, CGFloat cornerRadius, RectCorners corners) const {
    addRoundedRect(rect, cornerRadius, corners);
    cairo_clip(cairo_);
}

}  // namespace coregraphics
