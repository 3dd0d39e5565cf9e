/*
 * Draws a tab bar and turns taps into item indices. Items share the width equally, each slot being
 * barHeight tall from the top. drawLayer fills the bar and draws a hairline along the top; for
 * each item it draws an icon fitted into a 26-point square and a one-line title, in the tint when
 * selected and dimmer otherwise. A tap counts only when the touch ends over the same item it began
 * on. The handler given to setItemTapHandler then receives that index.
 */
#include "uikit/controllers/TabBar.h"

#include <cairo.h>

#include "coregraphics/Context.h"
#include "uikit/text/TextLayout.h"
#include "uikit/views/Touch.h"

namespace uikit {

namespace {

// The icon's largest allowed side: bigger images scale down, smaller ones keep their size.
constexpr View::CGFloat iconSide = 26;
struct BarColors {
    coregraphics::Color fill;
    coregraphics::Color hairline;
    Color tint;
    Color unselected;
};

// Unselected titles keep at least 4.5:1 against their bar; the black bar's tint is the
// platform's dark-appearance blue, which does too.
const BarColors& colorsFor(BarStyle style) {
    // A fill alpha below 1 lets what lies behind the bar show faintly through.
    static const BarColors light{{0.97, 0.97, 0.97, 0.94},
                                 {0, 0, 0, 0.3},
                                 Color::withRGBA(0, 0.478, 1),
                                 Color::withWhite(0.44)};
    static const BarColors dark{{0.06, 0.08, 0.14, 0.96},
                                {1, 1, 1, 0.16},
                                Color::withRGBA(0.04, 0.52, 1),
                                Color::withWhite(0.62)};
    // Static, so the colours are built once and the returned reference stays valid.
    return style == BarStyle::black ? dark : light;
}

}  // namespace

std::shared_ptr<TabBar> TabBar::create() {
    return View::make<TabBar>();
}

void TabBar::setItems(std::vector<std::shared_ptr<TabBarItem>> items) {
    items_ = std::move(items);
    // Only a redraw is needed, because touches look up the items afresh each time.
    setNeedsDisplay();
}

void TabBar::setSelectedIndex(std::size_t index) {
    // The index is stored as given; an index with no item draws every item unselected.
    selectedIndex_ = index;
    setNeedsDisplay();
}

void TabBar::setBarStyle(BarStyle style) {
    barStyle_ = style;
    setNeedsDisplay();
}

View::Rect TabBar::itemRect(std::size_t index) const {
    const Rect area = bounds();
    // With no items it returns an empty rect instead of dividing by zero.
    if (items_.empty()) {
        return {};
    }
    // Slots are equal: a 390-point bar with 4 items gives 97.5-point slots, the third starting at
    // 195.
    const CGFloat width = area.width() / static_cast<CGFloat>(items_.size());
    return Rect(area.x() + width * static_cast<CGFloat>(index), area.y(), width, barHeight);
}

void TabBar::setItemTapHandler(std::function<void(std::size_t)> handler) {
    itemTapped_ = std::move(handler);
}

std::optional<std::size_t> TabBar::itemUnder(const Touches& touches) const {
    if (touches.empty()) {
        return std::nullopt;
    }
    // Only the first touch counts, read in the bar's own coordinates to match itemRect.
    const coregraphics::Point point = touches.front()->locationInView(this);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        // The first slot containing the point wins.
        if (itemRect(i).contains(point)) {
            return i;
        }
    }
    return std::nullopt;
}

// The bar takes every touch on it, so none reaches the screen beneath.
void TabBar::touchesBegan(const Touches& touches, const Event*) {
    // A touch outside every slot records none, so its end cannot tap anything.
    touchedItem_ = itemUnder(touches);
}

// Leaving the item is judged only when the touch ends.
void TabBar::touchesMoved(const Touches&, const Event*) {}

void TabBar::touchesEnded(const Touches& touches, const Event*) {
    // Cleared whatever the outcome, so the next touch starts fresh.
    const auto began = touchedItem_;
    touchedItem_.reset();
    // The touch must begin and end on the same item: starting on item 1 and lifting on item 2 taps
    // nothing.
    if (began && itemUnder(touches) == began && itemTapped_) {
        itemTapped_(*began);
    }
}

void TabBar::touchesCancelled(const Touches&, const Event*) {
    // A cancelled touch never taps.
    touchedItem_.reset();
}

void TabBar::drawLayer(quartzcore::Layer& layer, coregraphics::Context& context) {
    View::drawLayer(layer, context);
    const Rect area = bounds();
    const BarColors& colors = colorsFor(barStyle_);
    context.fillRect(area, colors.fill);
    // Drawn along the top edge, 0.25 in, so the half-point line stays inside the bounds.
    context.strokeLine({area.minX(), area.minY() + 0.25}, {area.maxX(), area.minY() + 0.25},
                       colors.hairline, 0.5);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const TabBarItem& item = *items_[i];
        const bool selected = i == selectedIndex_;
        const Rect slot = itemRect(i);
        // A null image for the item's state means no icon is drawn.
        if (auto image = selected ? item.selectedImage() : item.image()) {
            // The icon fits a square above the title, keeping its proportions.
            const auto size = image->size();
            // Only scales down: a 52×40 image gets 0.5 and is drawn 26×20, while a 20×20 image
            // keeps scale 1.
            const CGFloat scale = std::min({1.0, iconSide / size.width, iconSide / size.height});
            // Centred horizontally in the slot, 5 points below its top.
            const Rect icon(slot.midX() - size.width * scale / 2, slot.minY() + 5,
                            size.width * scale, size.height * scale);
            cairo_t* cr = context.cairo();
            cairo_save(cr);
            cairo_translate(cr, icon.x(), icon.y());
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, image->bitmap().surface(), 0, 0);
            // Unselected icons are drawn at 60% opacity rather than recoloured.
            cairo_paint_with_alpha(cr, selected ? 1 : 0.6);
            cairo_restore(cr);
        }
        if (item.title() && !item.title()->empty()) {
            TextLayout::Style style;
            style.font = Font("System-Medium", 10);
            style.color = selected ? colors.tint : colors.unselected;
            style.alignment = TextAlignment::center;
            style.width = slot.width();
            style.maximumLines = 1;
            TextLayout title(foundation::AttributedString(*item.title()), style);
            // The title's bottom sits 4 points above the slot's bottom, and it is laid out on one
            // line across the slot's width.
            title.draw(context, {slot.x(), slot.maxY() - 4 - title.size().height});
        }
    }
}

}  // namespace uikit
