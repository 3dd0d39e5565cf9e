#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/objects/Coder.h"
#include "uikit/views/Responder.h"
#include "uikit/views/View.h"

namespace uikit {

class NavigationController;
class SheetPresentation;
class Storyboard;
class TabBarController;
class TabBarItem;

// Values as the platform numbers them.
enum class ModalPresentationStyle {
    automatic = -2,
    none = -1,
    fullScreen = 0,
    pageSheet = 1,
    formSheet = 2,
    currentContext = 3,
    custom = 4,
    overFullScreen = 5,
    overCurrentContext = 6,
    popover = 7,
};

enum class StatusBarStyle {
    defaultStyle = 0,
    lightContent = 1,
    darkContent = 3,
};

// Manages one screen: its root view (loaded on first access), its children, and the
// controllers it presents. A controller owns its view, its children and the controller it
// presents; parent and presenting controller are weak.
//
// Presentation runs synchronously: present() shows the controller (loading its view, adding it
// over the presenting controller's window), calls its viewWillAppear and viewDidAppear and then
// the completion; dismiss() likewise. A child controller presents and dismisses through the root
// of its parent chain, as the platform's presentation context does. Only the drawing takes
// time (see Transition): an animated presentation slides up from the bottom (an alert fades
// in) and a dismissal slides down (an alert fades out). Page sheets, the default style, show as
// a card over the darkened presenter that a drag down dismisses (see SheetPresentation); full
// screen styles fill the window.
class ViewController : public Responder {
  public:
    using Completion = std::function<void()>;

    ViewController() = default;
    static std::shared_ptr<ViewController> create();
    template <class T>
    static std::shared_ptr<T> makeWithCoder(const foundation::Coder& coder) {
        auto controller = std::make_shared<T>();
        return static_cast<ViewController&>(*controller).initWithCoder(coder) ? controller
                                                                              : nullptr;
    }

    static foundation::ClassInfo describeClass();

    // The root view: loaded on the first call (loadView, then viewDidLoad, once).
    const std::shared_ptr<View>& view();
    std::shared_ptr<View> viewIfLoaded() const { return loaded_ ? view_ : nullptr; }
    bool isViewLoaded() const { return loaded_; }
    // Gives the controller its root view. Before the first access (how a storyboard supplies
    // the view) it is used instead of loadView's; afterwards it replaces the loaded view.
    void setView(std::shared_ptr<View> view);

    // The storyboard this controller was made from (set by the storyboard).
    const std::shared_ptr<Storyboard>& storyboard() const { return storyboard_; }
    void setStoryboard(std::shared_ptr<Storyboard> storyboard);

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    // What a tab bar shows for this controller: made on first use with the title.
    std::shared_ptr<TabBarItem> tabBarItem();
    void setTabBarItem(std::shared_ptr<TabBarItem> item);

    // Presentation. Presenting while a controller is already presented prints the platform's
    // warning and does nothing, as does presenting a controller that is already presented.
    void present(const std::shared_ptr<ViewController>& controller, bool animated,
                 Completion completion);
    // Dismisses the controller this one (or its presentation root) presents, with all it
    // presents in turn; when it presents none, this controller itself. The completion runs
    // in every case.
    void dismiss(bool animated, Completion completion);
    std::shared_ptr<ViewController> presentedViewController() const;
    std::shared_ptr<ViewController> presentingViewController() const;
    ModalPresentationStyle modalPresentationStyle() const { return modalPresentationStyle_; }
    void setModalPresentationStyle(ModalPresentationStyle style);

    virtual StatusBarStyle preferredStatusBarStyle() const;

    // Containment.
    std::shared_ptr<ViewController> parent() const { return parent_.lock(); }
    const std::vector<std::shared_ptr<ViewController>>& children() const { return children_; }
    // Takes the child from its old parent first.
    void addChild(const std::shared_ptr<ViewController>& child);
    void removeFromParent();
    std::shared_ptr<NavigationController> navigationController() const;
    std::shared_ptr<TabBarController> tabBarController() const;

    // Hooks.
    virtual void loadView();
    virtual void viewDidLoad();
    virtual void viewWillAppear(bool animated);
    virtual void viewDidAppear(bool animated);
    virtual void viewWillDisappear(bool animated);
    virtual void viewDidDisappear(bool animated);

    std::shared_ptr<Responder> nextResponder() const override;
    // A presented page sheet takes the drags that reach it; others pass touches on.
    void touchesBegan(const Touches& touches, const Event* event) override;
    void touchesMoved(const Touches& touches, const Event* event) override;
    void touchesEnded(const Touches& touches, const Event* event) override;
    void touchesCancelled(const Touches& touches, const Event* event) override;

    // Runs viewWillAppear then viewDidAppear (or the disappear pair) on this controller and,
    // through visibleChildren, on the children whose views it shows.
    void forwardAppearance(bool appearing, bool animated);
    // True between forwardAppearance(true) and forwardAppearance(false).
    bool hasAppeared() const { return appeared_; }

  protected:
    // Applies the coder's values for the keys registered for the controller's class chain (see
    // Object::applyCodedValues); an override calls the base first and returns false to yield
    // no controller.
    virtual bool initWithCoder(const foundation::Coder& coder);

    // The children whose views are shown now: by default those whose loaded view is inside
    // this controller's view and not hidden.
    virtual std::vector<std::shared_ptr<ViewController>> visibleChildren() const;
    // Shows `child`'s view (loading it) filling this controller's view, on top, and takes the
    // other children's views out of it. Null shows no child.
    void showOnlyChildView(const std::shared_ptr<ViewController>& child);
    // For containers: after a change of the shown child while on screen, runs the old child's
    // disappearance, shows the new child's view and runs its appearance.
    void switchShownChild(const std::shared_ptr<ViewController>& oldChild,
                          const std::shared_ptr<ViewController>& newChild, bool animated);

  private:
    std::shared_ptr<ViewController> presentationRoot();
    void callAppearanceHooks(bool appearing, bool will, bool animated);

    std::shared_ptr<View> view_;
    bool loaded_ = false;
    bool loading_ = false;
    std::shared_ptr<Storyboard> storyboard_;
    std::string title_;
    std::shared_ptr<TabBarItem> tabBarItem_;
    std::shared_ptr<ViewController> presented_;
    std::weak_ptr<ViewController> presenting_;
    // Set while presented as a page sheet.
    std::shared_ptr<SheetPresentation> sheet_;
    ModalPresentationStyle modalPresentationStyle_ = ModalPresentationStyle::automatic;
    std::weak_ptr<ViewController> parent_;
    std::vector<std::shared_ptr<ViewController>> children_;
    bool appeared_ = false;
};

}  // namespace uikit
