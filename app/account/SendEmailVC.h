#pragma once

#include <memory>

#include "foundation/objects/ClassInfo.h"
#include "uikit/controllers/ViewController.h"

// The check-your-e-mail screen shown after reset instructions were sent. It is static: the
// way on to the reset screen is a storyboard transition, and its own actions do nothing.
class SendEmailVC : public uikit::ViewController {
  public:
    std::weak_ptr<uikit::View> topView;

    uikit::StatusBarStyle preferredStatusBarStyle() const override;
    void viewDidLoad() override;
    void openEmailPressed(const foundation::ObjectRef& sender);
    void skipConfirmLaterPressed(const foundation::ObjectRef& sender);

    static foundation::ClassInfo describeClass();
};
