/*
 * Sets up the check-your-e-mail screen with light status-bar content and a thin gray border above
 * and below its header view. Its two button actions are registered but do nothing.
 */
#include "account/SendEmailVC.h"

#include "foundation/objects/ClassBuilder.h"
#include "shared_ui/Hairlines.h"

uikit::StatusBarStyle SendEmailVC::preferredStatusBarStyle() const {
    return uikit::StatusBarStyle::lightContent;
}

void SendEmailVC::viewDidLoad() {
    uikit::ViewController::viewDidLoad();
    // The outlet is weak; if the header is not loaded, no border is drawn.
    if (auto header = topView.lock()) {
        addTopAndBottomBorder(*header, uikit::Color::gray(), 0.18);
    }
}

void SendEmailVC::openEmailPressed(const foundation::ObjectRef&) {}

void SendEmailVC::skipConfirmLaterPressed(const foundation::ObjectRef&) {}

// The outlet and action names must match the storyboard connections exactly.
foundation::ClassInfo SendEmailVC::describeClass() {
    return foundation::ClassBuilder<SendEmailVC>("SendEmailVC", "UIViewController")
        .withCoder([](foundation::Coder& c) { return makeWithCoder<SendEmailVC>(c); })
        .outlet("topView", &SendEmailVC::topView)
        .action("openEmailPressed:", &SendEmailVC::openEmailPressed)
        .action("skipConfirmLaterPressed:", &SendEmailVC::skipConfirmLaterPressed)
        .build();
}
