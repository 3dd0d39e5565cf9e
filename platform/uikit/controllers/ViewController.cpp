/*
 * Implements the base controller: a view loaded on first use, parent and child containment, modal
 * presentation, and appearance hooks passed down to children. present and dismiss keep their
 * presented and presenting links on the presentation root (the top of the parent chain) and put
 * the view in the window directly or as a sheet, with transitions. Containers swap child views
 * through switchShownChild and showOnlyChildView, while forwardAppearance runs every will-hook in
 * the visible tree before any did-hook. Touches reach an attached sheet first, and the responder
 * chain runs through the parents, then the view's superview.
 */
#include "uikit/controllers/ViewController.h"

#include "uikit/controllers/TabBarItem.h"

#include <sstream>
#include <utility>

#include "foundation/objects/ClassBuilder.h"
#include "foundation/objects/Console.h"
#include "uikit/controllers/AlertController.h"
#include "uikit/controllers/NavigationController.h"
#include "uikit/controllers/SheetPresentation.h"
#include "uikit/controllers/TabBarController.h"
#include "uikit/controllers/Transition.h"
#include "uikit/controllers/Window.h"
#include "uikit/views/Screen.h"

namespace uikit {

namespace {

// How the platform names an object in its messages: <Class: 0xaddress>.
std::string describe(const ViewController& controller) {
    std::ostringstream text;
    text << '<' << controller.className() << ": " << static_cast<const void*>(&controller) << '>';
    return text.str();
}

template <class T>
std::shared_ptr<T> findAncestor(const ViewController& controller) {
    // Walks up from the direct parent and returns the nearest match, so an inner navigation
    // controller wins over an outer one.
    for (auto parent = controller.parent(); parent; parent = parent->parent()) {
        if (auto found = std::dynamic_pointer_cast<T>(parent)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<ViewController> ViewController::create() {
    return std::make_shared<ViewController>();
}

bool ViewController::initWithCoder(const foundation::Coder& coder) {
    applyCodedValues(coder);
    return true;
}

const std::shared_ptr<View>& ViewController::view() {
    // loading_ stops re-entry: a loadView or viewDidLoad that reads view() gets the current view_
    // instead of loading again.
    if (!loaded_ && !loading_) {
        loading_ = true;
        // A view given by setView before the first access is kept, and loadView is skipped.
        if (!view_) {
            loadView();
        }
        if (!view_) {  // an override that made no view
            view_ = View::create(Screen::main().bounds());
        }
        loading_ = false;
        loaded_ = true;
        // The view is linked to its controller only here; setView during loading skips the link
        // because loaded_ is still false.
        view_->setViewController(sharedAs<ViewController>());
        viewDidLoad();
    }
    return view_;
}

void ViewController::setView(std::shared_ptr<View> view) {
    // Before loading, setView only stores the view; the link back to the controller is made when
    // view() finishes loading.
    if (loaded_ && view_) {
        view_->setViewController(nullptr);
    }
    view_ = std::move(view);
    if (loaded_ && view_) {
        view_->setViewController(sharedAs<ViewController>());
    }
}

void ViewController::loadView() {
    setView(View::create(Screen::main().bounds()));
}
void ViewController::viewDidLoad() {}
void ViewController::viewWillAppear(bool) {}
void ViewController::viewDidAppear(bool) {}
void ViewController::viewWillDisappear(bool) {}
void ViewController::viewDidDisappear(bool) {}

void ViewController::setStoryboard(std::shared_ptr<Storyboard> storyboard) {
    storyboard_ = std::move(storyboard);
}

void ViewController::setTitle(std::string title) {
    title_ = std::move(title);
    if (auto navigation = navigationController()) {
        navigation->titlesChanged();
    }
}

void ViewController::setModalPresentationStyle(ModalPresentationStyle style) {
    modalPresentationStyle_ = style;
}

StatusBarStyle ViewController::preferredStatusBarStyle() const {
    return StatusBarStyle::defaultStyle;
}

// presented_ and presenting_ live on this root, so any controller in the chain reads and sets the
// same links.
std::shared_ptr<ViewController> ViewController::presentationRoot() {
    std::shared_ptr<ViewController> root = sharedAs<ViewController>();
    while (auto parent = root->parent()) {
        root = parent;
    }
    return root;
}

void ViewController::present(const std::shared_ptr<ViewController>& controller, bool animated,
                             Completion completion) {
    if (!controller || controller.get() == this) {
        return;
    }
    std::shared_ptr<ViewController> root = presentationRoot();
    // One presentation per root: a second attempt is logged and returns without running the
    // completion.
    if (root->presented_) {
        foundation::Console::printLine(
            "Attempt to present " + describe(*controller) + " on " + describe(*root) + " (from " +
            describe(*this) + ") which is already presenting " + describe(*root->presented_) + ".");
        return;
    }
    if (auto other = controller->presentingViewController()) {
        foundation::Console::printLine(
            "Application tried to present modally a view controller " + describe(*controller) +
            " that is already being presented by " + describe(*other) + ".");
        return;
    }
    // The links are set before the view loads, so viewDidLoad and the hooks already see
    // presentingViewController.
    root->presented_ = controller;
    controller->presenting_ = root;

    const std::shared_ptr<View>& shown = controller->view();
    const std::shared_ptr<View> rootView = root->viewIfLoaded();
    // With the root's view outside a window nothing is shown, yet the links are kept and the
    // appearance hooks still run.
    if (auto window = rootView ? rootView->window() : nullptr) {
        if (SheetPresentation::presentsAsSheet(*controller)) {
            controller->sheet_ = std::make_shared<SheetPresentation>(controller);
            controller->sheet_->show(*window, animated);
        } else {
            shown->setFrame(window->bounds());
            window->addSubview(shown);
        }
        if (animated && std::dynamic_pointer_cast<AlertController>(controller)) {
            Transition::popIn(*shown);
        } else if (animated) {
            // Starts just below the window: with a window 844 high and a view at y 0 the offset is
            // 844; a view at y 300 starts 544 lower.
            Transition::slideIn(*shown, {0, window->bounds().height() - shown->frame().y()});
        }
    }
    // The completion runs straight after the hooks, not when an animation ends.
    controller->forwardAppearance(true, animated);
    if (completion) {
        completion();
    }
}

void ViewController::dismiss(bool animated, Completion completion) {
    std::shared_ptr<ViewController> root = presentationRoot();
    // If the root presents something, that is dismissed; otherwise the root is itself presented
    // and is dismissed from its presenter, so dismiss on a presented controller closes it and
    // everything above it.
    std::shared_ptr<ViewController> host = root->presented_ ? root : root->presenting_.lock();
    if (host && host->presented_) {
        // Everything the dismissed controller presents goes with it, topmost first.
        std::vector<std::shared_ptr<ViewController>> chain;
        for (auto c = host->presented_; c; c = c->presented_) {
            chain.push_back(c);
        }
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            const std::shared_ptr<ViewController>& c = *it;
            c->forwardAppearance(false, animated);
            std::function<void()> whenGone;
            if (c->sheet_) {
                // The sheet's callback is kept in whenGone, so it runs either when the leaving
                // view is gone or below.
                whenGone = c->sheet_->hide(animated);
                c->sheet_.reset();
            }
            if (auto shown = c->viewIfLoaded();
                shown && std::dynamic_pointer_cast<Window>(shown->superview())) {
                auto window = std::static_pointer_cast<Window>(shown->superview());
                // The view leaves the window's tree at once; Transition::leave keeps it drawn
                // while it animates away.
                shown->removeFromSuperview();
                if (animated) {
                    const bool alert = std::dynamic_pointer_cast<AlertController>(c) != nullptr;
                    // An alert fades out in place; any other view drops by the window height minus
                    // its y, down to just below the bottom edge.
                    const double drop = alert ? 0 : window->bounds().height() - shown->frame().y();
                    // std::exchange hands the callback to leave and empties whenGone, so it is not
                    // run a second time below.
                    Transition::leave(*window, shown, {0, drop}, alert, nullptr,
                                      std::exchange(whenGone, nullptr));
                }
            }
            if (whenGone) {
                whenGone();
            }
            c->presenting_.reset();
            c->presented_.reset();
        }
        // The host's link is cleared after the loop, so the chain walked above stays intact while
        // each entry is handled.
        host->presented_.reset();
    }
    if (completion) {
        completion();
    }
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const {
    // presentationRoot is not const, hence the cast; the result is whatever the root is
    // presenting.
    return const_cast<ViewController*>(this)->presentationRoot()->presented_;
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const {
    return const_cast<ViewController*>(this)->presentationRoot()->presenting_.lock();
}

void ViewController::addChild(const std::shared_ptr<ViewController>& child) {
    // Null, this controller, and a controller that is already a child are ignored.
    if (!child || child.get() == this || child->parent().get() == this) {
        return;
    }
    for (auto p = parent(); p; p = p->parent()) {
        if (p == child) {
            return;  // a controller cannot contain its own ancestor
        }
    }
    // `child` may be an element of the old parent's children, which removeFromParent erases.
    std::shared_ptr<ViewController> moved = child;
    moved->removeFromParent();
    moved->parent_ = sharedAs<ViewController>();
    children_.push_back(std::move(moved));
}

void ViewController::removeFromParent() {
    if (auto p = parent()) {
        // std::erase compares shared_ptr values, so it needs a pointer to this controller; every
        // entry equal to it is removed.
        std::shared_ptr<ViewController> self = sharedAs<ViewController>();
        std::erase(p->children_, self);
    }
    parent_.reset();
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
    return findAncestor<NavigationController>(*this);
}

std::shared_ptr<TabBarController> ViewController::tabBarController() const {
    return findAncestor<TabBarController>(*this);
}

std::vector<std::shared_ptr<ViewController>> ViewController::visibleChildren() const {
    std::vector<std::shared_ptr<ViewController>> visible;
    // A controller whose view has not loaded reports no visible children and does not load it.
    if (!loaded_) {
        return visible;
    }
    for (const auto& child : children_) {
        auto childView = child->viewIfLoaded();
        // A child counts only with a loaded, unhidden view that is not the container's own view
        // and lies somewhere under it.
        if (childView && !childView->isHidden() && childView.get() != view_.get() &&
            childView->isDescendantOfView(*view_)) {
            visible.push_back(child);
        }
    }
    return visible;
}

void ViewController::showOnlyChildView(const std::shared_ptr<ViewController>& child) {
    // view() loads the container's view if it is not yet loaded.
    const std::shared_ptr<View>& container = view();
    for (const auto& other : children_) {
        auto otherView = other->viewIfLoaded();
        // Only views directly inside the container are removed; a child's view placed elsewhere is
        // left alone.
        if (other != child && otherView && otherView->superview() == container) {
            otherView->removeFromSuperview();
        }
    }
    if (child) {
        const std::shared_ptr<View>& childView = child->view();
        childView->setFrame(container->bounds());
        container->addSubview(childView);
    }
}

void ViewController::switchShownChild(const std::shared_ptr<ViewController>& oldChild,
                                      const std::shared_ptr<ViewController>& newChild,
                                      bool animated) {
    if (!appeared_ || oldChild == newChild) {
        return;  // the next appearance shows the right child
    }
    std::shared_ptr<View> oldView;
    if (oldChild) {
        // The old child's disappear hooks run while its view is still in place.
        oldChild->forwardAppearance(false, animated);
        if (oldView = oldChild->viewIfLoaded(); oldView && oldView->superview() == view_) {
            oldView->removeFromSuperview();
        }
    }
    showOnlyChildView(newChild);
    if (animated && newChild && dynamic_cast<NavigationController*>(this)) {
        // A push comes in from the right over the old top, which moves a little to the left;
        // a pop (the old top is no longer a child) takes it away to the right.
        const std::shared_ptr<View>& newView = newChild->view();
        const double width = view_->bounds().width();
        // After a pop the old top is no longer a child. Example with width 390: a push slides the
        // new view in from +390 and moves the old one by -117 beneath the new view; a pop brings
        // the new view from -117 and sends the old one 390 to the right.
        const bool forward = oldChild && oldChild->parent().get() == this;
        Transition::slideIn(*newView, {forward ? width : -width * 0.3, 0});
        Transition::leave(*view_, oldView, {forward ? -width * 0.3 : width, 0}, false,
                          forward ? newView.get() : nullptr);
    }
    if (newChild) {
        newChild->forwardAppearance(true, animated);
    }
}

void ViewController::callAppearanceHooks(bool appearing, bool will, bool animated) {
    if (will) {
        appearing ? viewWillAppear(animated) : viewWillDisappear(animated);
    } else {
        appearing ? viewDidAppear(animated) : viewDidDisappear(animated);
        // appeared_ changes only in the did stage, so switchShownChild swaps views only once the
        // did-appear hook has run.
        appeared_ = appearing;
    }
    // Asked after the hook, which may install a child's view.
    for (const auto& child : visibleChildren()) {
        child->callAppearanceHooks(appearing, will, animated);
    }
}

void ViewController::forwardAppearance(bool appearing, bool animated) {
    // The will stage covers the whole visible tree before any did hook runs.
    callAppearanceHooks(appearing, true, animated);
    callAppearanceHooks(appearing, false, animated);
}

void ViewController::touchesBegan(const Touches& touches, const Event* event) {
    // The copy keeps the sheet alive even if handling the touch clears sheet_; a touch the sheet
    // handles goes no further.
    if (auto sheet = sheet_; !sheet || !sheet->touchesBegan(touches, event)) {
        Responder::touchesBegan(touches, event);
    }
}

void ViewController::touchesMoved(const Touches& touches, const Event* event) {
    if (auto sheet = sheet_; !sheet || !sheet->touchesMoved(touches, event)) {
        Responder::touchesMoved(touches, event);
    }
}

void ViewController::touchesEnded(const Touches& touches, const Event* event) {
    // Letting go may dismiss this controller: it and its sheet stay until the call is over.
    auto self = sharedAs<ViewController>();
    if (auto sheet = sheet_; !sheet || !sheet->touchesEnded(touches, event)) {
        Responder::touchesEnded(touches, event);
    }
}

void ViewController::touchesCancelled(const Touches& touches, const Event* event) {
    if (auto sheet = sheet_; !sheet || !sheet->touchesCancelled(touches, event)) {
        Responder::touchesCancelled(touches, event);
    }
}

// A child passes events to its parent controller; a root passes them to its view's superview, such
// as the window.
std::shared_ptr<Responder> ViewController::nextResponder() const {
    if (auto p = parent()) {
        return p;
    }
    if (auto shown = viewIfLoaded()) {
        return shown->superview();
    }
    return nullptr;
}

foundation::ClassInfo ViewController::describeClass() {
    using V = ViewController;
    return foundation::ClassBuilder<V>("UIViewController", "UIResponder")
        .withCoder([](foundation::Coder& c) { return makeWithCoder<V>(c); })
        .property("title", &V::setTitle, &V::title)
        .enumeration("modalPresentationStyle", &V::setModalPresentationStyle,
                     &V::modalPresentationStyle, ModalPresentationStyle::automatic,
                     ModalPresentationStyle::popover)
        .build();
}

std::shared_ptr<TabBarItem> ViewController::tabBarItem() {
    // Made on first use from the current title; an empty title gives an item with no title, and
    // later title changes do not update it.
    if (!tabBarItem_) {
        tabBarItem_ =
            TabBarItem::create(title_.empty() ? std::nullopt : std::optional(title_), nullptr);
    }
    return tabBarItem_;
}

void ViewController::setTabBarItem(std::shared_ptr<TabBarItem> item) {
    // Setting null makes the next tabBarItem() call build a fresh item from the title.
    tabBarItem_ = std::move(item);
}

}  // namespace uikit
