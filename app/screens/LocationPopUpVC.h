#pragma once

#include "foundation/objects/ClassInfo.h"
#include "uikit/controllers/ViewController.h"

// The pop-up shown over the location screen. Its content is all its storyboard scene.
class LocationPopUpVC : public uikit::ViewController {
  public:
    uikit::StatusBarStyle preferredStatusBarStyle() const override;
    void viewDidLoad() override;

    static foundation::ClassInfo describeClass();
};
