/*
 * Builds the label's bounds-sized layout through its cache and draws it vertically centred.
 */
#include "uikit/text/Label.h"

namespace uikit {

const TextLayout& Label::drawnLayout() const {
    TextLayout::Style style;
    style.font = font_;
    style.color = textColor_;
    style.alignment = textAlignment_;
    style.width = bounds().width();
    style.maximumLines = numberOfLines_;
    // A height limit applies only when numberOfLines is 0; otherwise the line count limits the
    // text.
    style.height = numberOfLines_ == 0 ? bounds().height() : 0;
    // The static empty string gives the cache a stable text to lay out when there is none.
    static const foundation::AttributedString none;
    return drawnLayout_.layout(attributedText_ ? *attributedText_ : none, style);
}

coregraphics::Point Label::drawnOrigin() const {
    const Rect area = bounds();
    const CGFloat height = drawnLayout().size().height;
    // Bounds 44 high with a layout 21 high give a top at y + 11.5.
    return {area.x(), area.y() + (area.height() - height) / 2};
}

void Label::drawLayer(quartzcore::Layer& layer, coregraphics::Context& context) {
    View::drawLayer(layer, context);
    // Nothing is drawn with no text, empty text or a non-positive width.
    if (!attributedText_ || attributedText_->string().empty() || bounds().width() <= 0) {
        return;
    }
    drawnLayout().draw(context, drawnOrigin());
}

}  // namespace uikit
