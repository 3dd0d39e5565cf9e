/*
 * Implements the window's creation at the main screen's size, its hidden start, the swapping of
 * its root view controller and a process-wide weak slot for the key window. setRootViewController
 * and makeKeyAndVisible both check the hidden flag: appearance hooks run only while the window is
 * visible. A root set before makeKeyAndVisible therefore gets its appearance calls when the window
 * is first shown.
 */
#include "uikit/controllers/Window.h"

#include "foundation/objects/ClassBuilder.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/views/Screen.h"

namespace uikit {

namespace {

// A function-local static, so the slot exists on first use. Being weak, it reads back as null once
// the key window is freed elsewhere.
std::weak_ptr<Window>& keyWindowSlot() {
    static std::weak_ptr<Window> key;
    return key;
}

}  // namespace

std::shared_ptr<Window> Window::create() {
    return create(Screen::main().bounds());
}

std::shared_ptr<Window> Window::create(const Rect& frame) {
    return make<Window>(frame);
}

std::shared_ptr<Window> Window::asWindow() const {
    return std::const_pointer_cast<Window>(
        std::static_pointer_cast<const Window>(shared_from_this()));
}

void Window::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    // Windows start hidden. The unhide in makeKeyAndVisible is what runs the root's appearance
    // calls.
    setHidden(true);
}

bool Window::initWithCoder(const foundation::Coder& coder) {
    if (!View::initWithCoder(coder)) {
        return false;
    }
    // A coded window stays hidden unless the coder gives a value for "hidden".
    if (!coder.containsValueForKey("hidden")) {
        setHidden(true);
    }
    return true;
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
    // Setting the current root again returns early, so it gets no disappear/appear pair.
    if (controller == root_) {
        return;
    }
    std::shared_ptr<ViewController> old = std::move(root_);
    root_ = std::move(controller);
    if (old) {
        if (!isHidden()) {
            old->forwardAppearance(false, false);
        }
        // The old view is removed only if this window still holds it; a view moved elsewhere is
        // left there.
        if (auto oldView = old->viewIfLoaded(); oldView && oldView->superview().get() == this) {
            oldView->removeFromSuperview();
        }
    }
    if (root_) {
        // view() loads the root's view if it is not loaded yet.
        const std::shared_ptr<View>& rootView = root_->view();
        rootView->setFrame(bounds());
        // Index 0 puts the root view below any other subviews of the window.
        insertSubview(rootView, 0);
        if (!isHidden()) {
            root_->forwardAppearance(true, false);
        }
    }
}

void Window::makeKeyAndVisible() {
    keyWindowSlot() = sharedAs<Window>();
    // The root appears only when the window goes from hidden to visible; a second call only makes
    // the window key again.
    if (isHidden()) {
        setHidden(false);
        if (root_) {
            root_->forwardAppearance(true, false);
        }
    }
}

bool Window::isKeyWindow() const {
    return keyWindowSlot().lock().get() == this;
}

std::shared_ptr<Window> Window::keyWindow() {
    return keyWindowSlot().lock();
}

foundation::ClassInfo Window::describeClass() {
    return foundation::ClassBuilder<Window>("UIWindow", "UIView")
        .withCoder([](foundation::Coder& c) { return makeWithCoder<Window>(c); })
        .build();
}

}  // namespace uikit
