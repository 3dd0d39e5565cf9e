#include "uikit/views/ActivityIndicatorView.h"

#include "foundation/objects/ClassBuilder.h"

namespace uikit {

using foundation::Value;

std::shared_ptr<ActivityIndicatorView> ActivityIndicatorView::create(Style style) {
    auto indicator = View::make<ActivityIndicatorView>(Rect({}, sizeForStyle(style)));
    indicator->setStyle(style);
    return indicator;
}

void ActivityIndicatorView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    updateHidden();
}

bool ActivityIndicatorView::initWithCoder(const foundation::Coder& coder) {
    if (!View::initWithCoder(coder)) {
        return false;
    }
    updateHidden();
    return true;
}

coregraphics::Size ActivityIndicatorView::sizeForStyle(Style style) {
    switch (style) {
        case Style::whiteLarge:
        case Style::large:
            return {37, 37};
        case Style::white:
        case Style::gray:
        case Style::medium:
            break;
    }
    return {20, 20};
}

void ActivityIndicatorView::startAnimating() {
    animating_ = true;
    updateHidden();
}

void ActivityIndicatorView::stopAnimating() {
    animating_ = false;
    updateHidden();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    updateHidden();
}

void ActivityIndicatorView::updateHidden() {
    if (hidesWhenStopped_) {
        setHidden(!animating_);
    }
}

Color ActivityIndicatorView::color() const {
    if (color_) {
        return *color_;
    }
    return style_ == Style::whiteLarge || style_ == Style::white ? Color::white() : Color::gray();
}

coregraphics::Size ActivityIndicatorView::intrinsicContentSize() const {
    return sizeForStyle(style_);
}

foundation::ClassInfo ActivityIndicatorView::describeClass() {
    return foundation::ClassBuilder<ActivityIndicatorView>("UIActivityIndicatorView", "UIView")
        .property(
            "style",
            [](ActivityIndicatorView& view, const Value& v) {
                if (auto n = foundation::integerValue(v)) {
                    view.setStyle(static_cast<Style>(*n));
                }
            },
            [](const ActivityIndicatorView& view) {
                return Value(static_cast<double>(static_cast<int>(view.style())));
            })
        .property(
            "animating",
            [](ActivityIndicatorView& view, const Value& v) {
                if (auto animating = foundation::flagValue(v)) {
                    *animating ? view.startAnimating() : view.stopAnimating();
                }
            },
            [](const ActivityIndicatorView& view) { return Value(view.isAnimating()); })
        .property(
            "hidesWhenStopped",
            [](ActivityIndicatorView& view, const Value& v) {
                if (auto hides = foundation::flagValue(v)) {
                    view.setHidesWhenStopped(*hides);
                }
            },
            [](const ActivityIndicatorView& view) { return Value(view.hidesWhenStopped()); })
        .property(
            "color",
            [](ActivityIndicatorView& view, const Value& v) {
                if (auto color = std::get_if<coregraphics::Color>(&v)) {
                    view.setColor(Color(*color));
                } else if (foundation::isNone(v)) {
                    view.setColor(std::nullopt);
                }
            },
            [](const ActivityIndicatorView& view) { return Value(view.color().cgColor()); })
        .build();
}

}  // namespace uikit
