/*
 * Handles label construction, text storage and storyboard registration. Both init paths turn off
 * user interaction and set content hugging to 251 on both axes. The coder path does this before
 * View::initWithCoder runs, so anything that call decodes is applied after these defaults. The
 * text setters replace the stored attributed string and invalidate the intrinsic size.
 */
#include "uikit/text/Label.h"

#include "foundation/objects/ClassBuilder.h"
#include "uikit/text/TextStyleProperties.h"

namespace uikit {

std::shared_ptr<Label> Label::create(const coregraphics::Rect& frame) {
    return View::make<Label>(frame);
}

void Label::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    setUserInteractionEnabled(false);
    setContentHuggingPriority(251, LayoutConstraintAxis::horizontal);
    setContentHuggingPriority(251, LayoutConstraintAxis::vertical);
}

bool Label::initWithCoder(const foundation::Coder& coder) {
    setUserInteractionEnabled(false);
    setContentHuggingPriority(251, LayoutConstraintAxis::horizontal);
    setContentHuggingPriority(251, LayoutConstraintAxis::vertical);
    return View::initWithCoder(coder);
}

std::optional<std::string> Label::text() const {
    return attributedText_ ? std::optional(attributedText_->string()) : std::nullopt;
}

void Label::setText(const std::optional<std::string>& text) {
    // Plain text replaces any earlier attributed text with an attribute-free string; nullopt
    // clears the text.
    attributedText_ = text ? std::optional(foundation::AttributedString(*text)) : std::nullopt;
    invalidateIntrinsicContentSize();
}

void Label::setAttributedText(const std::optional<foundation::AttributedString>& text) {
    attributedText_ = text;
    invalidateIntrinsicContentSize();
}

// The size is measured from the plain string in the label's font, limited to numberOfLines; with
// no text it is zero.
coregraphics::Size Label::intrinsicContentSize() const {
    return attributedText_ ? font_.sizeOfText(attributedText_->string(), numberOfLines_)
                           : coregraphics::Size{};
}

foundation::ClassInfo Label::describeClass() {
    foundation::ClassBuilder<Label> builder("UILabel", "UIView");
    // The validator rejects negative line counts from a storyboard.
    builder.property("text", &Label::setText, &Label::text)
        .property("numberOfLines", &Label::setNumberOfLines, &Label::numberOfLines,
                  [](int lines) { return lines >= 0; });
    // This adds the textColor, textAlignment, fontName and fontSize keys.
    return addTextStyleProperties(builder).build();
}

}  // namespace uikit
