/*
 * Keeps a selected tab index over the controller's children and mirrors both into the tab bar.
 * Changing the children or the selection goes through switchShownChild, which swaps the shown
 * child's view only after the controller has appeared, and then through updateTabBar, which
 * rebuilds the bar's items, selection and tap handler and lays the bar over the bottom of the
 * loaded view. viewWillAppear installs the selected child's view first, so the bar laid on
 * afterwards ends up above it.
 */
#include "uikit/controllers/TabBarController.h"

#include <algorithm>

#include "foundation/objects/ClassBuilder.h"

namespace uikit {

using coregraphics::CGFloat;
using coregraphics::Rect;

std::shared_ptr<TabBarController> TabBarController::create() {
    return std::make_shared<TabBarController>();
}

void TabBarController::setViewControllers(
    const std::vector<std::shared_ptr<ViewController>>& controllers) {
    // Read before the children change, because afterwards selectedIndex_ may name a different
    // controller or lie past the end.
    std::shared_ptr<ViewController> oldSelected = selectedViewController();
    std::vector<std::shared_ptr<ViewController>> old = children();
    for (const auto& controller : old) {
        controller->removeFromParent();
    }
    for (const auto& controller : controllers) {
        addChild(controller);
    }
    // Example: index 2 with a new list of two controllers gives 2 >= 2, so the first tab is
    // selected; an empty list also gives 0, for which selectedViewController returns null.
    if (selectedIndex_ >= children().size()) {
        selectedIndex_ = 0;
    }
    // Does nothing before the controller has appeared, or when the same controller is still
    // selected.
    switchShownChild(oldSelected, selectedViewController(), false);
    updateTabBar();
}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const {
    return selectedIndex_ < children().size() ? children()[selectedIndex_] : nullptr;
}

void TabBarController::setSelectedIndex(std::size_t index) {
    // Returning on the current index means re-selecting a tab runs no disappear or appear hooks.
    if (index >= children().size() || index == selectedIndex_) {
        return;
    }
    std::shared_ptr<ViewController> oldSelected = selectedViewController();
    selectedIndex_ = index;
    switchShownChild(oldSelected, selectedViewController(), false);
    updateTabBar();
}

void TabBarController::setSelectedViewController(
    const std::shared_ptr<ViewController>& controller) {
    // The index is the iterator's offset from the start; a null or foreign controller is not
    // found, and nothing changes.
    auto it = std::find(children().begin(), children().end(), controller);
    if (it != children().end()) {
        setSelectedIndex(static_cast<std::size_t>(it - children().begin()));
    }
}

void TabBarController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // The child's view goes in before updateTabBar, which then brings the bar in front of it.
    showOnlyChildView(selectedViewController());
    updateTabBar();
}

void TabBarController::updateTabBar() {
    std::vector<std::shared_ptr<TabBarItem>> items;
    for (const auto& child : children()) {
        items.push_back(child->tabBarItem());
    }
    tabBar_->setItems(std::move(items));
    tabBar_->setSelectedIndex(selectedIndex_);
    // A tapped item selects its tab.
    tabBar_->setItemTapHandler([weakSelf = std::weak_ptr<TabBarController>(
                                    sharedAs<TabBarController>())](std::size_t index) {
        // The controller is held weakly because it owns tabBar_, which keeps this handler; a
        // strong capture would keep both alive. A tap after the controller is gone does nothing.
        if (auto self = weakSelf.lock()) {
            self->setSelectedIndex(index);
        }
    });
    // Without a loaded view only the items and selection are updated; the frame is set on a later
    // call, such as the one in viewWillAppear.
    auto container = viewIfLoaded();
    if (!container) {
        return;
    }
    const Rect area = container->bounds();
    // Example: 49 + 34 = 83 high, so in bounds 844 high starting at y 0 the bar's frame starts at
    // y 761.
    const CGFloat height = TabBar::barHeight + TabBar::homeIndicatorHeight;
    tabBar_->setFrame(Rect(area.x(), area.maxY() - height, area.width(), height));
    // Already a subview: it is only raised, so a child view added since does not cover it.
    if (tabBar_->superview() == container) {
        container->bringSubviewToFront(tabBar_);
    } else {
        container->addSubview(tabBar_);
    }
}

foundation::ClassInfo TabBarController::describeClass() {
    using T = TabBarController;
    // Registers the class for coded data under the platform's class names, with selectedIndex and
    // tabBarStyle as settable properties.
    return foundation::ClassBuilder<T>("UITabBarController", "UIViewController")
        .withCoder([](foundation::Coder& c) { return makeWithCoder<T>(c); })
        .property("selectedIndex", &T::setSelectedIndex, &T::selectedIndex)
        .enumeration("tabBarStyle", &T::setTabBarStyle, &T::tabBarStyle, BarStyle::defaultStyle,
                     BarStyle::black)
        .build();
}

}  // namespace uikit
