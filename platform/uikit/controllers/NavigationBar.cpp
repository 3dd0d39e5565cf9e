/*
 * Draws a navigation bar: a background fill, a half-point hairline along the bottom, and the title
 * centred in a row that sits topInset points below the top. The back button is the only subview;
 * it is created hidden and is shown only while a back title is set, and layoutSubviews pins it to
 * the row's leading end. The bar style picks the fill, hairline and title colours and also resets
 * the tint, which becomes the back button's normal title colour. As a result, a style set after a
 * custom tint replaces that tint.
 */
#include "uikit/controllers/NavigationBar.h"

#include <algorithm>

#include "coregraphics/Context.h"
#include "uikit/text/TextLayout.h"

namespace uikit {

namespace {

const Font titleFont("System-Semibold", 17);

// Each style's blue keeps 4.5:1 contrast with its bar, for text this small.
Color styleTint(BarStyle style) {
    return style == BarStyle::black ? Color::withRGBA(0.04, 0.52, 1) : Color::withRGBA(0, 0.4, 0.8);
}
// The title stays clear of the back button on either side.
constexpr View::CGFloat sideRoom = 100;

}  // namespace

std::shared_ptr<NavigationBar> NavigationBar::create() {
    return View::make<NavigationBar>();
}

void NavigationBar::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    backButton_ = BackButton::create();
    backButton_->setHidden(true);
    addSubview(backButton_);
    // barStyle_ still holds its default here, so the button starts with the default style's blue.
    setTintColor(styleTint(barStyle_));
}

void NavigationBar::setBarStyle(BarStyle style) {
    barStyle_ = style;
    // Replaces any tint set earlier with the style's own.
    setTintColor(styleTint(style));
    setNeedsDisplay();
}

void NavigationBar::setTopInset(CGFloat inset) {
    topInset_ = inset;
    setNeedsLayout();
    // Both the button's frame and the drawn title follow the row, which moves with the inset.
    setNeedsDisplay();
}

void NavigationBar::setTitle(std::optional<std::string> title) {
    title_ = std::move(title);
    // Only a redraw is needed, because drawLayer draws the title itself rather than using a
    // subview.
    setNeedsDisplay();
}

std::optional<std::string> NavigationBar::backTitle() const {
    // A hidden button reads as no back title, whatever title it still holds.
    return backButton_->isHidden() ? std::nullopt
                                   : backButton_->titleForState(ControlState::normal);
}

void NavigationBar::setBackTitle(const std::optional<std::string>& title) {
    backButton_->setTitle(title, ControlState::normal);
    // An empty string still shows the button; only an absent title hides it.
    backButton_->setHidden(!title.has_value());
    setNeedsLayout();
}

void NavigationBar::setTintColor(const Color& color) {
    tintColor_ = color;
    // Only the normal state's title colour is set here.
    backButton_->setTitleColor(color, ControlState::normal);
    backButton_->setNeedsDisplay();
}

View::Rect NavigationBar::rowRect() const {
    const Rect area = bounds();
    // The row is barHeight tall whatever the bounds' height. With a 47-point inset, the row runs
    // from y 47 to 91.
    return Rect(area.x(), area.y() + topInset_, area.width(), barHeight);
}

void NavigationBar::layoutSubviews() {
    View::layoutSubviews();
    const Rect row = rowRect();
    const coregraphics::Size size = backButton_->intrinsicContentSize();
    // The button is at most half the row wide, so a 150-point button in a 250-point bar gets 125.
    // It is at least the row's height tall.
    backButton_->setFrame(Rect(row.minX(), row.minY(), std::min(size.width, row.width() / 2),
                               std::max(size.height, row.height())));
}

void NavigationBar::drawLayer(quartzcore::Layer& layer, coregraphics::Context& context) {
    View::drawLayer(layer, context);
    const Rect area = bounds();
    const bool black = barStyle_ == BarStyle::black;
    // The fill covers the inset strip too, so the status bar sits on the bar's colour.
    context.fillRect(area, black ? coregraphics::Color{0.07, 0.07, 0.08, 1}
                                 : coregraphics::Color{0.97, 0.97, 0.97, 1});
    // A 0.5-point line centred 0.25 in from the bottom edge lies wholly inside the bounds.
    context.strokeLine(
        {area.minX(), area.maxY() - 0.25}, {area.maxX(), area.maxY() - 0.25},
        black ? coregraphics::Color{1, 1, 1, 0.2} : coregraphics::Color{0, 0, 0, 0.3}, 0.5);
    if (!title_ || title_->empty()) {
        return;
    }
    const Rect row = rowRect();
    TextLayout::Style style;
    style.font = titleFont;
    style.color = black ? Color::white() : Color::black();
    style.alignment = TextAlignment::center;
    // The title gets the row minus 100 points on each side, so a 390-point row leaves 190 centred
    // points. A row narrower than 200 gives 0 rather than a negative width.
    style.width = std::max(0.0, row.width() - 2 * sideRoom);
    style.maximumLines = 1;
    TextLayout title(foundation::AttributedString(*title_), style);
    // Starts sideRoom in and is centred vertically on the row using the laid-out height.
    title.draw(context, {row.minX() + sideRoom, row.midY() - title.size().height / 2});
}

}  // namespace uikit
