/*
 * Keeps a navigation stack as the controller's children, with the last child as the top. Each
 * change works in the same order: setting the whole stack, pushing, popping or popping to root
 * first captures the old top, then changes the children. It then calls switchShownChild to move
 * from the old top's view to the new one, and finally updateNavigationBar to refresh the bar.
 * viewWillAppear shows the top child's view and refreshes the bar. describeClass registers the
 * class for storyboards, along with the bar's hidden flag and style.
 */
#include "uikit/controllers/NavigationController.h"

#include <algorithm>

#include "foundation/objects/ClassBuilder.h"

namespace uikit {

std::shared_ptr<NavigationController> NavigationController::create() {
    return std::make_shared<NavigationController>();
}

std::shared_ptr<NavigationController> NavigationController::create(
    const std::shared_ptr<ViewController>& root) {
    auto navigation = create();
    // push ignores a null root, which leaves the stack empty.
    navigation->pushViewController(root, false);
    return navigation;
}

void NavigationController::setViewControllers(
    const std::vector<std::shared_ptr<ViewController>>& controllers, bool animated) {
    // Taken before the children change, because afterwards the old top can no longer be read from
    // them.
    std::shared_ptr<ViewController> oldTop = topViewController();
    std::vector<std::shared_ptr<ViewController>> old = children();
    for (const auto& controller : old) {
        // Only controllers missing from the new list leave; the ones that are kept are not removed
        // and added again.
        if (std::find(controllers.begin(), controllers.end(), controller) == controllers.end()) {
            controller->removeFromParent();
        }
    }
    for (const auto& controller : controllers) {
        // New controllers go on the end, nulls are skipped, and a controller that is already a
        // child keeps its place. Setting [A, B] to [B, C] removes A and adds C, giving [B, C].
        if (controller && controller->parent().get() != this) {
            addChild(controller);
        }
    }
    switchShownChild(oldTop, topViewController(), animated);
    updateNavigationBar();
}

std::shared_ptr<ViewController> NavigationController::topViewController() const {
    // Null for an empty stack.
    return children().empty() ? nullptr : children().back();
}

std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
    // Whatever this controller presents comes before the top controller.
    if (auto presented = presentedViewController()) {
        return presented;
    }
    return topViewController();
}

void NavigationController::pushViewController(const std::shared_ptr<ViewController>& controller,
                                              bool animated) {
    // A null controller, or one already in this stack, is ignored: nothing switches and the bar is
    // not refreshed.
    if (!controller || controller->parent().get() == this) {
        return;
    }
    std::shared_ptr<ViewController> oldTop = topViewController();
    addChild(controller);
    switchShownChild(oldTop, topViewController(), animated);
    updateNavigationBar();
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated) {
    // With only the root, or nothing at all, the stack is left as it is and null comes back.
    if (children().size() < 2) {
        return nullptr;
    }
    std::shared_ptr<ViewController> popped = topViewController();
    // Removed before switching, so topViewController now gives the controller beneath, which is
    // the one to switch to.
    popped->removeFromParent();
    switchShownChild(popped, topViewController(), animated);
    updateNavigationBar();
    return popped;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(
    bool animated) {
    std::vector<std::shared_ptr<ViewController>> popped;
    if (children().size() < 2) {
        return popped;
    }
    std::shared_ptr<ViewController> oldTop = topViewController();
    // Returns everything above the root, bottom to top. For [R, A, B] it returns [A, B] and leaves
    // [R].
    popped.assign(children().begin() + 1, children().end());
    for (const auto& controller : popped) {
        controller->removeFromParent();
    }
    // One switch goes straight from the old top to the root, not through each popped controller.
    switchShownChild(oldTop, topViewController(), animated);
    updateNavigationBar();
    return popped;
}

void NavigationController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // Runs before the bar update, so the bar, which is added or brought to the front there, ends
    // up over the shown child's view.
    showOnlyChildView(topViewController());
    updateNavigationBar();
}

foundation::ClassInfo NavigationController::describeClass() {
    // Registered under these class names so that storyboards naming them decode into this class.
    return foundation::ClassBuilder<NavigationController>("UINavigationController",
                                                          "UIViewController")
        .withCoder([](foundation::Coder& c) { return makeWithCoder<NavigationController>(c); })
        .property(
            "navigationBarHidden",
            [](NavigationController& n, bool hidden) { n.setNavigationBarHidden(hidden, false); },
            [](const NavigationController& n) { return n.isNavigationBarHidden(); })
        .enumeration("navigationBarStyle", &NavigationController::setNavigationBarStyle,
                     &NavigationController::navigationBarStyle, BarStyle::defaultStyle,
                     BarStyle::black)
        .build();
}

}  // namespace uikit
