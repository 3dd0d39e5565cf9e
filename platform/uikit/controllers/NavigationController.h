#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "uikit/controllers/NavigationBar.h"
#include "uikit/controllers/ViewController.h"

namespace uikit {

// A stack of controllers, all its children; the top one's view is shown (from the time the
// navigation controller appears). The root (the bottom of the stack) is never popped.
//
// Unless it is hidden, the navigation bar lies over the top of the view, above the shown
// child's view (which still fills the whole view, as screens are laid out under the bar):
// the top controller's title, and a back button titled with the controller beneath's title
// (or "Back" when it has none or it is too long) whose tap pops the top controller.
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

    // Made with the controller's first use of it.
    const std::shared_ptr<NavigationBar>& navigationBar();
    bool isNavigationBarHidden() const { return navigationBarHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated);
    // The bar's style, kept by the bar itself; storyboards set it with "navigationBarStyle".
    BarStyle navigationBarStyle() const;
    void setNavigationBarStyle(BarStyle style);
    // Over a shown bar, the status bar suits the bar: light content over a black one.
    StatusBarStyle preferredStatusBarStyle() const override;

    // What the back button says for the current stack; none at the root.
    std::optional<std::string> backButtonTitle() const;
    // A controller in the stack changed its title: the bar shows the new one.
    void titlesChanged() { updateNavigationBar(); }

    static foundation::ClassInfo describeClass();

  private:
    // Shows the top controller's title and the back button, and puts the bar over the view
    // (or takes it out while hidden). Runs after every change of the stack and on appearing.
    void updateNavigationBar();

    std::shared_ptr<NavigationBar> navigationBar_;
    bool navigationBarHidden_ = false;
};

}  // namespace uikit
