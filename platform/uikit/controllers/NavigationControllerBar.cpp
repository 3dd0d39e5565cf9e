/*
 * Creates the navigation bar on first use, wires its back button to pop, and keeps the bar in step
 * with the stack. updateNavigationBar takes the bar's title from the top controller and its back
 * title from backButtonTitle. Once the controller's view is loaded, it either takes the bar out
 * while hidden or lays it across the top, in front of the children's views. The bar style is
 * stored on the bar itself, so reading it before the bar exists gives the default.
 */
#include "uikit/controllers/NavigationController.h"
#include "uikit/text/Font.h"
#include "uikit/views/Screen.h"

namespace uikit {

namespace {

// A title wider than this gives way to "Back", as the bar's middle belongs to the top title.
constexpr View::CGFloat longestBackTitle = 100;

}  // namespace

const std::shared_ptr<NavigationBar>& NavigationController::navigationBar() {
    if (!navigationBar_) {
        navigationBar_ = NavigationBar::create();
        // The action holds only a weak reference: this controller owns the bar, so a strong one
        // would form a cycle through the bar's button.
        std::weak_ptr<NavigationController> weakSelf = sharedAs<NavigationController>();
        navigationBar_->backButton()->addAction(
            [weakSelf](Control&) {
                if (auto navigation = weakSelf.lock()) {
                    // The pop is animated, and it happens only if the controller still exists when
                    // the tap ends.
                    navigation->popViewController(true);
                }
            },
            touchUpInside);
    }
    return navigationBar_;
}

void NavigationController::setNavigationBarHidden(bool hidden, bool /*animated*/) {
    // The animated flag is ignored, so showing and hiding take effect at once.
    navigationBarHidden_ = hidden;
    updateNavigationBar();
}

BarStyle NavigationController::navigationBarStyle() const {
    // Does not create the bar; reading before it exists gives the default style.
    return navigationBar_ ? navigationBar_->barStyle() : BarStyle::defaultStyle;
}

void NavigationController::setNavigationBarStyle(BarStyle style) {
    // Creates the bar if needed, so a style set before any stack change is not lost.
    navigationBar()->setBarStyle(style);
}

StatusBarStyle NavigationController::preferredStatusBarStyle() const {
    // Light content is used only for the black style; any other style gets the default.
    return navigationBarStyle() == BarStyle::black ? StatusBarStyle::lightContent
                                                   : StatusBarStyle::defaultStyle;
}

std::optional<std::string> NavigationController::backButtonTitle() const {
    const auto& stack = children();
    if (stack.size() < 2) {
        return std::nullopt;
    }
    // The controller just under the top names the button, because tapping the button goes back to
    // it.
    const std::string& previous = stack[stack.size() - 2]->title();
    // Measures in the back button's own font when the bar exists, and in a default Font otherwise.
    const Font font = navigationBar_ ? navigationBar_->backButton()->titleLabel()->font() : Font();
    // An empty title, or one wider than 100 points in that font, becomes "Back": a 130-point-wide
    // title falls back, while an 80-point one is kept.
    if (previous.empty() || font.sizeOfText(previous).width > longestBackTitle) {
        return "Back";
    }
    return previous;
}

void NavigationController::updateNavigationBar() {
    // Creates the bar on the first stack change, so it carries titles even before the view loads.
    const auto& bar = navigationBar();
    const auto top = topViewController();
    // An empty title counts as none, so the bar draws nothing in the middle.
    bar->setTitle(top && !top->title().empty() ? std::optional(top->title()) : std::nullopt);
    bar->setBackTitle(backButtonTitle());
    auto container = viewIfLoaded();
    if (!container) {
        return;
    }
    if (navigationBarHidden_) {
        bar->removeFromSuperview();
        return;
    }
    const coregraphics::Rect area = container->bounds();
    // The inset is set before the frame, so bar->height() includes it: a strip of s points makes
    // the bar s + 44 tall.
    bar->setTopInset(Screen::statusBarHeight);
    bar->setFrame(coregraphics::Rect(area.x(), area.y(), area.width(), bar->height()));
    if (bar->superview() == container) {
        // If the bar is already in the container, it is moved above any child views added since,
        // so it stays on top.
        container->bringSubviewToFront(bar);
    } else {
        container->addSubview(bar);
    }
}

}  // namespace uikit
