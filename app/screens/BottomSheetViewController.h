#pragma once

#include "foundation/objects/ClassInfo.h"
#include "uikit/controllers/ViewController.h"

// The sheet the map screen presents for its Point tab. Its content is all its storyboard scene.
class BottomSheetViewController : public uikit::ViewController {
  public:
    uikit::StatusBarStyle preferredStatusBarStyle() const override;
    void viewDidLoad() override;

    static foundation::ClassInfo describeClass();
};
