#pragma once

#include "foundation/ClassInfo.h"
#include "uikit/TabBarController.h"

// The main tab bar shown after sign-in. Its tabs come from the storyboard; it opens on the
// third.
class MainTabBar : public uikit::TabBarController {
  public:
    uikit::StatusBarStyle preferredStatusBarStyle() const override;
    void viewDidLoad() override;

    static foundation::ClassInfo describeClass();
};
