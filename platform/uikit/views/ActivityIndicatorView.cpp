/*
 * Implements an activity indicator whose visibility follows whether it is animating.
 * startAnimating, stopAnimating and setHidesWhenStopped each rerun updateHidden, and both init
 * paths run it once. Frame size, intrinsic size and the default colour come from the style.
 */
#include "uikit/views/ActivityIndicatorView.h"

#include "foundation/objects/ClassBuilder.h"

namespace uikit {

using foundation::Value;

std::shared_ptr<ActivityIndicatorView> ActivityIndicatorView::create(Style style) {
    // The frame is sized for the style before the style is set.
    auto indicator = View::make<ActivityIndicatorView>(Rect({}, sizeForStyle(style)));
    indicator->setStyle(style);
    return indicator;
}

void ActivityIndicatorView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    updateHidden();
}

bool ActivityIndicatorView::initWithCoder(const foundation::Coder& coder) {
    // If decoding fails, false is returned and the hidden state is left alone.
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
            // Large styles are 37 by 37; every other style falls through to 20 by 20.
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
    // With hidesWhenStopped off, hidden is left as it is on both start and stop.
    if (hidesWhenStopped_) {
        setHidden(!animating_);
    }
}

Color ActivityIndicatorView::color() const {
    if (color_) {
        return *color_;
    }
    // With no explicit colour, the white styles draw white and the rest gray.
    return style_ == Style::whiteLarge || style_ == Style::white ? Color::white() : Color::gray();
}

coregraphics::Size ActivityIndicatorView::intrinsicContentSize() const {
    return sizeForStyle(style_);
}

foundation::ClassInfo ActivityIndicatorView::describeClass() {
    using A = ActivityIndicatorView;
    return foundation::ClassBuilder<A>("UIActivityIndicatorView", "UIView")
        .enumeration("style", &A::setStyle, &A::style,
                     {Style::whiteLarge, Style::white, Style::gray, Style::medium, Style::large})
        .property(
            "animating",
            [](A& view, bool on) { on ? view.startAnimating() : view.stopAnimating(); },
            &A::isAnimating)
        .property("hidesWhenStopped", &A::setHidesWhenStopped, &A::hidesWhenStopped)
        .property<std::optional<Color>>("color", &A::setColor, &A::color)
        .build();
}

}  // namespace uikit
