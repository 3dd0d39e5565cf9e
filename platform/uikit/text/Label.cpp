#include "uikit/text/Label.h"

#include "foundation/objects/ClassBuilder.h"
#include "uikit/text/TextStyleProperties.h"

namespace uikit {

using foundation::Value;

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
    attributedText_ = text ? std::optional(foundation::AttributedString(*text)) : std::nullopt;
    invalidateIntrinsicContentSize();
    setNeedsDisplay();
}

void Label::setAttributedText(const std::optional<foundation::AttributedString>& text) {
    attributedText_ = text;
    invalidateIntrinsicContentSize();
    setNeedsDisplay();
}

coregraphics::Size Label::intrinsicContentSize() const {
    if (!attributedText_) {
        return {};
    }
    TextLayout::Style style;
    style.font = font_;
    style.maximumLines = numberOfLines_;
    return intrinsicLayout_.layout(*attributedText_, style).size();
}

foundation::ClassInfo Label::describeClass() {
    foundation::ClassBuilder<Label> builder("UILabel", "UIView");
    builder
        .property(
            "text",
            [](Label& label, const Value& v) {
                if (auto text = std::get_if<std::string>(&v)) {
                    label.setText(*text);
                } else if (foundation::isNone(v)) {
                    label.setText(std::nullopt);
                }
            },
            [](const Label& label) {
                auto text = label.text();
                return text ? Value(*text) : Value();
            })
        .property(
            "numberOfLines",
            [](Label& label, const Value& v) {
                if (auto n = foundation::integerValue(v); n && *n >= 0) {
                    label.setNumberOfLines(*n);
                }
            },
            [](const Label& label) { return Value(static_cast<double>(label.numberOfLines())); });
    return addTextStyleProperties(builder).build();
}

}  // namespace uikit
