#include "coregraphics/Context.h"

#include <cairo.h>

#include <algorithm>
#include <numbers>

namespace coregraphics {

void Context::setColor(const Color& color) const {
    cairo_set_source_rgba(cairo_, color.red, color.green, color.blue, color.alpha);
}

void Context::addRoundedRect(const Rect& rect, CGFloat cornerRadius) const {
    const CGFloat r = std::clamp(cornerRadius, 0.0, std::min(rect.width(), rect.height()) / 2);
    if (r <= 0) {
        cairo_rectangle(cairo_, rect.x(), rect.y(), rect.width(), rect.height());
        return;
    }
    constexpr double quarter = std::numbers::pi / 2;
    cairo_new_sub_path(cairo_);
    cairo_arc(cairo_, rect.maxX() - r, rect.minY() + r, r, -quarter, 0);
    cairo_arc(cairo_, rect.maxX() - r, rect.maxY() - r, r, 0, quarter);
    cairo_arc(cairo_, rect.minX() + r, rect.maxY() - r, r, quarter, 2 * quarter);
    cairo_arc(cairo_, rect.minX() + r, rect.minY() + r, r, 2 * quarter, 3 * quarter);
    cairo_close_path(cairo_);
}

void Context::fillRect(const Rect& rect, const Color& color, CGFloat cornerRadius) const {
    setColor(color);
    addRoundedRect(rect, cornerRadius);
    cairo_fill(cairo_);
}

void Context::strokeRect(const Rect& rect, const Color& color, CGFloat width,
                         CGFloat cornerRadius) const {
    if (width <= 0) {
        return;
    }
    setColor(color);
    addRoundedRect(rect.insetBy(width / 2, width / 2), std::max(0.0, cornerRadius - width / 2));
    cairo_set_line_width(cairo_, width);
    cairo_stroke(cairo_);
}

void Context::fillEllipse(const Rect& rect, const Color& color) const {
    if (rect.width() <= 0 || rect.height() <= 0) {
        return;
    }
    setColor(color);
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

void Context::clipToRect(const Rect& rect, CGFloat cornerRadius) const {
    addRoundedRect(rect, cornerRadius);
    cairo_clip(cairo_);
}

}  // namespace coregraphics
