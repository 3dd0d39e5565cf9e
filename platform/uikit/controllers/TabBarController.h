#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "uikit/controllers/TabBar.h"
#include "uikit/controllers/ViewController.h"

namespace uikit {

// A row of tabs, one per child controller; the selected child's view is shown (from the time
// the tab bar controller appears, so other tabs' views load only when they are selected),
// filling the view, and the tab bar lies over its bottom with the children's tab bar items.
class TabBarController : public ViewController {
  public:
    static std::shared_ptr<TabBarController> create();

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const {
        return children();
    }
    // Keeps the selected index when it is still in range, else selects the first tab.
    void setViewControllers(const std::vector<std::shared_ptr<ViewController>>& controllers);

    std::size_t selectedIndex() const { return selectedIndex_; }
    // An index out of range is ignored.
    void setSelectedIndex(std::size_t index);
    // Null when there are no tabs.
    std::shared_ptr<ViewController> selectedViewController() const;
    // A controller that is not one of the tabs is ignored.
    void setSelectedViewController(const std::shared_ptr<ViewController>& controller);

    // The bar's style, kept by the bar itself; storyboards set it with "tabBarStyle".
    BarStyle tabBarStyle() const { return tabBar_->barStyle(); }
    void setTabBarStyle(BarStyle style) { tabBar_->setBarStyle(style); }

    void viewWillAppear(bool animated) override;

    static foundation::ClassInfo describeClass();
    const std::shared_ptr<TabBar>& tabBar() const { return tabBar_; }

  private:
    // Shows the items and the selection in the bar, on top of the loaded view.
    void updateTabBar();

    std::size_t selectedIndex_ = 0;
    std::shared_ptr<TabBar> tabBar_ = TabBar::create();
};

}  // namespace uikit
