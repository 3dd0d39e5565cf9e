#pragma once

#include <string>

#include "uikit/AlertAction.h"
#include "uikit/ViewController.h"

// Presents from the screen, animated, the alert that reports an account request or a field
// check: the title ("Error" or "Success"), the message and a single "OK", whose handler (if
// any) runs once the alert has closed.
void presentAccountAlert(uikit::ViewController& screen, const std::string& title,
                         const std::string& message, uikit::AlertAction::Handler onOK = nullptr);
