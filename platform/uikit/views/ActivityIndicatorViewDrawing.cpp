/*
 * Draws the spinner on top of whatever the base view draws. It strokes eight round-capped spokes
 * from a little under half the radius out to the edge of the largest circle centred in the bounds.
 * The first spoke points toward smaller y, and each later one is an eighth turn further on and
 * fainter.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include <cairo.h>

#include "coregraphics/Context.h"

#include "uikit/views/ActivityIndicatorView.h"

namespace uikit {

void ActivityIndicatorView::drawLayer(quartzcore::Layer& layer, coregraphics::Context& context) {
    View::drawLayer(layer, context);
    const Rect area = bounds();
    // Half the shorter side, so a 37 by 20 area gives 10. Empty or inverted bounds give a radius
    // of zero or less, and nothing is drawn.
    const CGFloat radius = std::min(area.width(), area.height()) / 2;
    if (radius <= 0) {
        return;
    }
    constexpr int spokes = 8;
    // Stroke width grows with size but never goes below 1.5: radius 18.5 gives about 4.07, radius
    // 10 gives 2.2, and radius 5 gives 1.5.
    const CGFloat width = std::max(1.5, radius * 0.22);
    const coregraphics::Color c = color().cgColor();
    cairo_t* cr = context.cairo();
    // Saving and restoring keeps the round line cap from leaking into drawing done after this.
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < spokes; ++i) {
        const double angle = -std::numbers::pi / 2 + 2 * std::numbers::pi * i / spokes;
        // Spoke 0 keeps the colour's full alpha and spoke 7 keeps 1 - 0.7 * 7/8 = 0.3875 of it.
        const double fade = 1.0 - 0.7 * static_cast<double>(i) / spokes;
        // Both ends are pulled in by half the width, so the round caps stay inside the circle.
        const double inner = radius * 0.45 + width / 2;
        const double outer = radius - width / 2;
        context.strokeLine(
            {area.midX() + inner * std::cos(angle), area.midY() + inner * std::sin(angle)},
            {area.midX() + outer * std::cos(angle), area.midY() + outer * std::sin(angle)},
            {c.red, c.green, c.blue, c.alpha * fade}, width);
    }
    cairo_restore(cr);
}

}  // namespace uikit
