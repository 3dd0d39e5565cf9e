#pragma once

#include "coregraphics/Color.h"
#include "coregraphics/Geometry.h"
#include "coregraphics/RectCorners.h"

typedef struct _cairo cairo_t;

namespace coregraphics {

// Where drawing goes: a Cairo context whose user space is points, and the number of pixels a
// point spans there. The context belongs to whoever drew it up; this only borrows it. Text
// and anything else the helpers below do not cover draw through cairo() directly.
class Context {
  public:
    Context(cairo_t* cairo, CGFloat scale) : cairo_(cairo), scale_(scale) {}

    cairo_t* cairo() const { return cairo_; }
    CGFloat scale() const { return scale_; }

    // Fills or outlines a rect whose corners (those of `corners`) are rounded by the radius
    // (0: square corners; the radius is limited to half the shorter side, as layers do).
    void fillRect(const Rect& rect, const Color& color, CGFloat cornerRadius = 0,
                  RectCorners corners = RectCorners::all) const;
    // The line runs inside the rect: a border of `width` never reaches outside it.
    void strokeRect(const Rect& rect, const Color& color, CGFloat width, CGFloat cornerRadius = 0,
                    RectCorners corners = RectCorners::all) const;
    void fillEllipse(const Rect& rect, const Color& color) const;
    void strokeLine(Point from, Point to, const Color& color, CGFloat width) const;
    // Adds the rounded rect to the current path.
    void addRoundedRect(const Rect& rect, CGFloat cornerRadius,
                        RectCorners corners = RectCorners::all) const;
    void setColor(const Color& color) const;

    // The state stack, as on a Cairo context.
    void save() const;
    void restore() const;
    void clipToRect(const Rect& rect, CGFloat cornerRadius = 0,
                    RectCorners corners = RectCorners::all) const;

  private:
    cairo_t* cairo_;
    CGFloat scale_;
};

}  // namespace coregraphics
