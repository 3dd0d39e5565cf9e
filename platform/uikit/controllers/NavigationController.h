#pragma once

#include <memory>
#include <vector>

#include "uikit/controllers/ViewController.h"

namespace uikit {

// A stack of controllers, all its children; the top one's view is shown (from the time the
// navigation controller appears). The root (the bottom of the stack) is never popped.
class NavigationController : public ViewController {
  public:
    static std::shared_ptr<NavigationController> create();
    static std::shared_ptr<NavigationController> create(
        const std::shared_ptr<ViewController>& root);

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const {
        return children();
    }
    void setViewControllers(const std::vector<std::shared_ptr<ViewController>>& controllers,
                            bool animated);
    std::shared_ptr<ViewController> topViewController() const;
    // The top controller, or what it (or this) presents.
    std::shared_ptr<ViewController> visibleViewController() const;

    // A controller already in the stack is not pushed again.
    void pushViewController(const std::shared_ptr<ViewController>& controller, bool animated);
    // The popped controller, or null when only the root is left.
    std::shared_ptr<ViewController> popViewController(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated);

    void viewWillAppear(bool animated) override;

    static foundation::ClassInfo describeClass();
};

}  // namespace uikit
