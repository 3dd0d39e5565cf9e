#pragma once

#include "foundation/objects/ClassInfo.h"
#include "uikit/controllers/ViewController.h"

// The screen for choosing an event's location. Its content is all its storyboard scene; it keeps
// the platform's default status-bar style.
class EventLocationVC : public uikit::ViewController {
  public:
    void viewDidLoad() override;

    static foundation::ClassInfo describeClass();
};
