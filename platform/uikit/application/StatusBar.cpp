/*
 * Builds the status bar view across a window and draws the clock, the signal bars and the battery
 * in one ink colour. The style comes from the controller that controllerForStyle picks. The time
 * comes from a process-wide override when one is set, and from the clock otherwise.
 */
#include "uikit/application/StatusBar.h"

#include "foundation/text/Date.h"
#include "foundation/text/DateFormatter.h"
#include "uikit/controllers/AlertController.h"
#include "uikit/controllers/NavigationController.h"
#include "uikit/controllers/Window.h"
#include "uikit/text/TextLayout.h"

namespace uikit {

namespace {

// One override is shared by every bar; an empty optional means the bar shows the clock.
std::optional<std::string>& fixedTime() {
    static std::optional<std::string> time;
    return time;
}

}  // namespace

void StatusBar::setFixedTime(std::optional<std::string> time) {
    fixedTime() = std::move(time);
}

std::shared_ptr<StatusBar> StatusBar::create(const Window& window) {
    auto bar = View::make<StatusBar>(Rect(0, 0, window.bounds().width(), height));
    if (auto controller = controllerForStyle(window)) {
        bar->setStyle(controller->preferredStatusBarStyle());
    }
    bar->setTime(currentTime());
    return bar;
}

std::string StatusBar::currentTime() {
    if (fixedTime()) {
        return *fixedTime();
    }
    foundation::DateFormatter formatter;
    // Hour without a leading zero and two-digit minutes: 9:05, not 09:05.
    formatter.setDateFormat("H:mm");
    return formatter.string(foundation::Date());
}

void StatusBar::setStyle(StatusBarStyle style) {
    style_ = style;
    setNeedsDisplay();
}

void StatusBar::setTime(std::string time) {
    time_ = std::move(time);
    setNeedsDisplay();
}

std::shared_ptr<ViewController> StatusBar::controllerForStyle(const Window& window) {
    std::shared_ptr<ViewController> controller = window.rootViewController();
    // Descends repeatedly: into a presented non-alert controller, then into the top controller of
    // a navigation controller whose bar is hidden, and stops at the first controller that is
    // neither. A root hidden-bar navigation controller that presents a modal yields the modal.
    while (controller) {
        if (auto presented = controller->presentedViewController();
            presented && !std::dynamic_pointer_cast<AlertController>(presented)) {
            controller = presented;
        } else if (auto navigation = std::dynamic_pointer_cast<NavigationController>(controller);
                   navigation && navigation->topViewController() &&
                   navigation->isNavigationBarHidden()) {
            controller = navigation->topViewController();
        } else {
            break;
        }
    }
    return controller;
}

void StatusBar::drawLayer(quartzcore::Layer& layer, coregraphics::Context& context) {
    View::drawLayer(layer, context);
    const Color ink = style_ == StatusBarStyle::lightContent ? Color::white() : Color::black();
    const Rect area = bounds();
    // The content line sits 4 points below the bar's vertical centre.
    const CGFloat middle = area.midY() + 4;

    TextLayout::Style style;
    style.font = Font("System-Semibold", 17);
    style.color = ink;
    TextLayout clock(foundation::AttributedString(time_), style);
    const auto size = clock.size();
    // The clock is centred on x = 64; a 40-point-wide time starts at x = 44.
    clock.draw(context, {54 - size.width / 2 + 10, middle - size.height / 2});

    // Signal: four bars rising to the right; battery: an outlined body, its charge and tip.
    const coregraphics::Color c = ink.cgColor();
    const CGFloat right = area.maxX() - 26;
    for (int i = 0; i < 4; ++i) {
        // Bar heights are 4, 6.5, 9 and 11.5, drawn 3 wide at 5-point steps, with their bottoms
        // level at middle + 5.
        const CGFloat barHeight = 4 + 2.5 * i;
        context.fillRect(Rect(right - 80 + 5 * i, middle + 5 - barHeight, 3, barHeight), c, 1);
    }
    // The battery body is 25 by 12 and ends 1 point left of `right`. Its outline uses the ink at
    // 0.4 alpha, its charge is the body inset by 2, and its tip sits 1 point past its right edge.
    const Rect battery(right - 26, middle - 6, 25, 12);
    context.strokeRect(battery, coregraphics::Color{c.red, c.green, c.blue, 0.4}, 1, 3.5);
    context.fillRect(battery.insetBy(2, 2), c, 2);
    context.fillRect(Rect(battery.maxX() + 1, middle - 2, 1.5, 4), c, 0.75);
}

}  // namespace uikit
