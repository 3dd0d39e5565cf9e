#pragma once

#include <memory>
#include <vector>

#include "foundation/json/JSONValue.h"
#include "uikit/controllers/AlertController.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/controllers/Window.h"

namespace automation {

// The controllers a window shows, bottom up: its root controller, then each controller
// presented over the one before.
class Presentation {
  public:
    explicit Presentation(const uikit::Window& window);

    const std::vector<std::shared_ptr<uikit::ViewController>>& chain() const { return chain_; }
    // The controller on top (the root when nothing is presented); null without a root.
    std::shared_ptr<uikit::ViewController> top() const;
    // The top controller when it is an alert.
    std::shared_ptr<uikit::AlertController> alert() const;

    // As the "tree" answer gives them: the class names, and the alert (or null).
    foundation::JSONValue describeChain() const;
    foundation::JSONValue describeAlert() const;

  private:
    std::vector<std::shared_ptr<uikit::ViewController>> chain_;
};

}  // namespace automation
