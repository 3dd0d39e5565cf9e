/*
 * Draws a back button as a chevron with round ends, stroked in the title label's current text
 * colour, with the title placed after it. intrinsicContentSize and layoutSubviews both start from
 * the title label's own size, placing the title chevronRoom points in from the leading edge, and
 * neither dimension goes below minimumSide. drawLayer strokes the chevron after the inherited
 * Button drawing. Highlight and enable changes only ask for a redraw, so the chevron picks up the
 * title's new colour.
 */
#include "uikit/controllers/BackButton.h"

#include <algorithm>

#include <cairo.h>

#include "coregraphics/Context.h"

namespace uikit {

namespace {

// The chevron's box at the leading edge, and the room it takes before the title.
constexpr View::CGFloat chevronLeft = 8;
constexpr View::CGFloat chevronWidth = 12;
constexpr View::CGFloat chevronHeight = 21;
// 26 points in all: 8 before the chevron, 12 of chevron and a 6-point gap before the title.
constexpr View::CGFloat chevronRoom = chevronLeft + chevronWidth + 6;

}  // namespace

std::shared_ptr<BackButton> BackButton::create(const coregraphics::Rect& frame) {
    return View::make<BackButton>(frame);
}

coregraphics::Size BackButton::intrinsicContentSize() const {
    const coregraphics::Size title = titleLabel()->intrinsicContentSize();
    // An 8-point trailing margin follows the title. A 40×20 title gives max(44, 26 + 40 + 8) = 74
    // wide and max(44, 20) = 44 tall, and an empty title gives 44×44.
    return {std::max(minimumSide, chevronRoom + title.width + 8),
            std::max(minimumSide, title.height)};
}

void BackButton::layoutSubviews() {
    Button::layoutSubviews();
    const Rect area = bounds();
    const coregraphics::Size title = titleLabel()->intrinsicContentSize();
    // The label gets its intrinsic size whatever the bounds are, centred vertically on the button.
    titleLabel()->setFrame(
        Rect(area.minX() + chevronRoom, area.midY() - title.height / 2, title.width, title.height));
}

void BackButton::drawLayer(quartzcore::Layer& layer, coregraphics::Context& context) {
    Button::drawLayer(layer, context);
    const Rect area = bounds();
    const CGFloat top = area.midY() - chevronHeight / 2;
    // Read at draw time, so the chevron matches the colour the label has for the button's present
    // state.
    const coregraphics::Color ink = titleLabel()->textColor().cgColor();
    // One stroke through the point, with round ends and join as the system's chevron has.
    cairo_t* cr = context.cairo();
    // Saved and restored around the stroke, so the line width, cap and join set below don't carry
    // over to later drawing on this context.
    cairo_save(cr);
    context.setColor(ink);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // From the top-right of the 12×21 box to mid-height 1.5 points in, which is half the 3-point
    // line, so the round tip stays inside the box, then to the bottom-right.
    cairo_move_to(cr, area.minX() + chevronLeft + chevronWidth, top);
    cairo_line_to(cr, area.minX() + chevronLeft + 1.5, area.midY());
    cairo_line_to(cr, area.minX() + chevronLeft + chevronWidth, top + chevronHeight);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void BackButton::setHighlighted(bool highlighted) {
    Button::setHighlighted(highlighted);
    setNeedsDisplay();  // the chevron follows the title's colour
}

void BackButton::setEnabled(bool enabled) {
    Button::setEnabled(enabled);
    // Redrawn for the same reason as highlighting: a change of enabled state can change the title
    // colour the chevron takes.
    setNeedsDisplay();
}

}  // namespace uikit
