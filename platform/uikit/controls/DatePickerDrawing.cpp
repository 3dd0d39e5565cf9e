/*
 * Draws the date picker: the base control's drawing first, then either the compact capsules or the
 * wheels. For each visible row, the wheel path asks DateWheels which date the row stands for and
 * what text to show. Drawing and turning therefore share one set of rules. drag_ shifts only the
 * dragged column, by its distance.
 */
#include <algorithm>
#include <cmath>

#include "coregraphics/Context.h"
#include "uikit/controls/DatePicker.h"
#include "uikit/text/TextLayout.h"

namespace uikit {

namespace {

// The band behind the middle row and the capsules: the platform's light grey fill.
const coregraphics::Color fill{0.46, 0.46, 0.5, 0.12};
const Color ink = Color::black();

// Lays the text out on one line, centred across the box's width, and places it so its height is
// centred on midY.
void drawCentred(coregraphics::Context& context, const std::string& text, const Font& font,
                 const Color& color, const coregraphics::Rect& box, coregraphics::CGFloat midY) {
    TextLayout::Style style;
    style.font = font;
    style.color = color;
    style.alignment = TextAlignment::center;
    style.width = box.width();
    style.maximumLines = 1;
    TextLayout layout(foundation::AttributedString(text), style);
    layout.draw(context, {box.x(), midY - layout.size().height / 2});
}

}  // namespace

void DatePicker::drawLayer(quartzcore::Layer& layer, coregraphics::Context& context) {
    Control::drawLayer(layer, context);
    if (datePickerStyle() == Style::compact) {
        drawCompact(context);
    } else {
        drawWheels(context);
    }
}

void DatePicker::drawWheels(coregraphics::Context& context) const {
    const Rect area = bounds();
    // The band sits behind the middle row, one point taller than a row above and below, and inset
    // 8 points from each side.
    context.fillRect(
        Rect(area.minX() + 8, area.midY() - rowHeight / 2 - 1, area.width() - 16, rowHeight + 2),
        fill, 8);
    const DateWheels all = wheels();
    // Taken once, so every row judges "Today" against the same moment.
    const foundation::Date now;
    context.save();
    context.clipToRect(area);
    for (std::size_t i = 0; i < all.wheels().size(); ++i) {
        const Rect column = wheelRect(i);
        const CGFloat offset = drag_ && drag_->wheel == i ? drag_->distance : 0;
        // Every row whose middle falls within the picker, as far as the drag has moved them.
        const CGFloat reach = area.height() / 2 + rowHeight / 2;
        const int first = static_cast<int>(std::floor((-reach - offset) / rowHeight));
        const int last = static_cast<int>(std::ceil((reach - offset) / rowHeight));
        for (int row = first; row <= last; ++row) {
            const auto date = all.turned(date_, i, row);
            // Rows the wheel lacks, such as those past the day period's two, are left blank.
            if (!date) {
                continue;
            }
            const CGFloat y = area.midY() + row * rowHeight + offset;
            // Rows fade and shrink away from the middle, as on a turning drum.
            const CGFloat away = std::min(3.0, std::abs(y - area.midY()) / rowHeight);
            const Color color = ink.withAlphaComponent(std::max(0.12, 1 - 0.3 * away));
            drawCentred(context, all.text(*date, i, now), Font::systemFont(21 - 1.5 * away), color,
                        column, y);
        }
    }
    context.restore();
}

void DatePicker::drawCompact(coregraphics::Context& context) const {
    const auto texts = compactTexts();
    const auto rects = capsuleRects();
    // texts and rects line up one to one, since capsuleRects walks compactTexts.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        context.fillRect(rects[i], fill, 8);
        drawCentred(context, texts[i], Font::systemFont(17), ink, rects[i], rects[i].midY());
    }
}

}  // namespace uikit
