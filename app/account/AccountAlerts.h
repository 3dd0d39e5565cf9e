#pragma once

#include <memory>
#include <string>

#include "uikit/controllers/AlertAction.h"
#include "uikit/controllers/ViewController.h"

// The alerts the account screens report their outcomes with. Both are alert-style, with
// default-style actions, and are presented by the screen itself, animated.

// Shows the title ("Error" or "Success"), the message and a single "OK", whose handler (if
// any) runs once the alert has closed.
void presentAccountAlert(uikit::ViewController& screen, const std::string& title,
                         const std::string& message, uikit::AlertAction::Handler onOK = nullptr);

// Shows "Error" with the message and a single "OK" that only closes it.
void presentErrorAlert(uikit::ViewController& screen, const std::string& message);

// Shows "Success" with the message, "cancell" (only closes it) and "OK", which presents the
// sign-in screen full screen over this one. The sign-in screen is made now, from the scene
// "LoginVC" of the storyboard the screen was loaded from, and is dropped unseen on
// "cancell". The "OK" handler holds the screen for as long as the alert exists.
void presentSignInAlert(const std::shared_ptr<uikit::ViewController>& screen,
                        const std::string& message);
