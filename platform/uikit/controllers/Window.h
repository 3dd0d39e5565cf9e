#pragma once

#include <memory>

#include "uikit/views/View.h"

namespace uikit {

class ViewController;

// The root of a view tree on screen. A window starts hidden; makeKeyAndVisible shows it and
// makes it the key window (the key window is held weakly). The window owns its root view
// controller and shows that controller's view filling its bounds.
class Window : public View {
  public:
    // A window the size of the main screen.
    static std::shared_ptr<Window> create();
    static std::shared_ptr<Window> create(const Rect& frame);

    const std::shared_ptr<ViewController>& rootViewController() const { return root_; }
    // Replaces the root's view with the new root's (loading it); a visible window runs the
    // appearance calls of both.
    void setRootViewController(std::shared_ptr<ViewController> controller);

    void makeKeyAndVisible();
    bool isKeyWindow() const;
    static std::shared_ptr<Window> keyWindow();

    static foundation::ClassInfo describeClass();

  protected:
    std::shared_ptr<Window> asWindow() const override;
    void initWithFrame(const Rect& frame) override;
    bool initWithCoder(const foundation::Coder& coder) override;

  private:
    std::shared_ptr<ViewController> root_;
};

}  // namespace uikit
