#pragma once

#include "foundation/objects/ClassInfo.h"
#include "uikit/controllers/TabBarController.h"

// The main tab bar shown after sign-in. Its tabs come from the storyboard; it opens on the
// third.
class MainTabBar : public uikit::TabBarController {
  public:
    uikit::StatusBarStyle preferredStatusBarStyle() const override;
    void viewDidLoad() override;

    static foundation::ClassInfo describeClass();
};
