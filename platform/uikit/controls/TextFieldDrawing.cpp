/*
 * Draws a text field in three steps: the border style's frame and fill, then one line of text,
 * secure dots or placeholder, and finally a caret while editing. textRect narrows the bounds by
 * the border's inset and by any overlay view that is currently a subview. drawnLayout builds a
 * one-line layout of that width through the field's layout cache. drawLayer uses both, clipping to
 * the text rect widened by the caret width on each side so a caret at either edge still shows.
 */
#include "foundation/text/String.h"
#include "uikit/controls/TextField.h"

namespace uikit {

namespace {

const Color caretColor = Color::withRGBA(0, 0.478, 1);
constexpr coregraphics::CGFloat caretWidth = 2;

// Weights red, green and blue by 0.3, 0.59 and 0.11, which sum to 1: white gives 1.0 and counts as
// light, black gives 0, and a mid grey at exactly 0.5 counts as dark.
bool isLight(const Color& color) {
    const auto c = color.cgColor();
    return 0.3 * c.red + 0.59 * c.green + 0.11 * c.blue > 0.5;
}

// Light text sits on a dark field, dark text on a white one.
Color fieldFill(const Color& text) {
    return isLight(text) ? Color::withRGBA(0.11, 0.11, 0.12) : Color::white();
}

// A grey that keeps 4.5:1 contrast with the background the text colour is meant for.
Color placeholderColor(const Color& text) {
    return isLight(text) ? Color::withWhite(0.7) : Color::withWhite(0.45);
}

}  // namespace

View::Rect TextField::textRect() const {
    const Rect area = bounds();
    // A rounded rect insets 7 points, line and bezel insets 2, and no border insets 0.
    const CGFloat inset = borderStyle_ == TextBorderStyle::roundedRect ? roundedRectInset
                          : borderStyle_ == TextBorderStyle::none      ? 0
                                                                       : 2;
    CGFloat left = area.minX() + inset;
    CGFloat right = area.maxX() - inset;
    // An overlay view narrows the text rect only while it is a subview, that is while its mode
    // shows it; a view that is set but hidden leaves its space to the text.
    if (leftView_ && leftView_->superview().get() == this) {
        left = std::max(left, leftView_->frame().maxX());
    }
    if (rightView_ && rightView_->superview().get() == this) {
        right = std::min(right, rightView_->frame().minX());
    }
    // The width clamps at zero when the overlay views overlap or the field is narrower than its
    // insets; drawLayer then draws neither text nor caret.
    return Rect(left, area.minY(), std::max(0.0, right - left), area.height());
}

const TextLayout& TextField::drawnLayout() const {
    TextLayout::Style style;
    style.font = font_;
    style.alignment = textAlignment_;
    style.width = textRect().width();
    style.maximumLines = 1;
    // The placeholder is laid out only while the text is empty, in the placeholder grey; with no
    // placeholder, an empty text gives an empty layout.
    if (text_.empty() && attributedPlaceholder_) {
        style.color = placeholderColor(textColor_);
        return drawnLayout_.layout(*attributedPlaceholder_, style);
    }
    style.color = textColor_;
    if (secureTextEntry_) {
        std::string dots;
        // One dot per character as String::characterCount counts them, not one per byte.
        for (std::size_t i = 0; i < foundation::String::characterCount(text_); ++i) {
            dots += "\u2022";
        }
        return drawnLayout_.layout(foundation::AttributedString(dots), style);
    }
    return drawnLayout_.layout(foundation::AttributedString(text_), style);
}

void TextField::drawLayer(quartzcore::Layer& layer, coregraphics::Context& context) {
    // The base control draws first, so the border, text and caret land over it.
    Control::drawLayer(layer, context);
    const Rect area = bounds();
    switch (borderStyle_) {
        case TextBorderStyle::roundedRect:
            context.fillRect(area, fieldFill(textColor_).cgColor(), 5);
            context.strokeRect(area, Color::withWhite(0.8).cgColor(), 0.5, 5);
            break;
        case TextBorderStyle::line:
            context.strokeRect(
                area, (isLight(textColor_) ? Color::lightGray() : Color::darkGray()).cgColor(), 1);
            break;
        case TextBorderStyle::bezel:
            context.strokeRect(area, Color::gray().cgColor(), 1);
            context.strokeLine({area.minX(), area.minY() + 1.5}, {area.maxX(), area.minY() + 1.5},
                               Color::lightGray().cgColor(), 1);
            break;
        case TextBorderStyle::none:
            break;
    }
    const Rect text = textRect();
    if (text.width() <= 0) {
        return;
    }
    const TextLayout& layout = drawnLayout();
    const CGFloat lineHeight = font_.lineHeight();
    // Centres one line vertically: for a text rect from y 0 with height 20 and a line height of
    // 17, midY is 10 and top is 1.5.
    const CGFloat top = text.midY() - lineHeight / 2;
    context.save();
    context.clipToRect(text.insetBy(-caretWidth, 0));
    // An empty laid-out string is not drawn.
    if (!layout.text().string().empty()) {
        layout.draw(context, {text.x(), top});
    }
    if (isEditing()) {
        const bool empty = text_.empty();
        // The caret goes at the layout's offset for the end of the laid-out string; with empty
        // text it starts at the rect's left edge.
        CGFloat x = text.x() + (empty ? 0 : layout.offsetOfIndex(layout.text().string().size()));
        // With empty text the layout gives no position that reflects alignment, so centre and
        // right alignment place the caret by hand; right alignment subtracts the caret width to
        // keep the caret inside the rect.
        if (empty && textAlignment_ == TextAlignment::center) {
            x = text.midX();
        } else if (empty && textAlignment_ == TextAlignment::right) {
            x = text.maxX() - caretWidth;
        }
        context.fillRect(Rect(x, top, caretWidth, lineHeight), caretColor.cgColor(), 1);
    }
    context.restore();
}

}  // namespace uikit
