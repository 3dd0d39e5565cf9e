/*
 * The tab bar keeps light status-bar content and, once the base class has loaded the storyboard's
 * tabs, selects index 2, the third tab.
 */
#include "MainTabBar.h"

#include "foundation/objects/ClassBuilder.h"

uikit::StatusBarStyle MainTabBar::preferredStatusBarStyle() const {
    return uikit::StatusBarStyle::lightContent;
}

void MainTabBar::viewDidLoad() {
    uikit::TabBarController::viewDidLoad();
    setSelectedIndex(2);
}

foundation::ClassInfo MainTabBar::describeClass() {
    return foundation::ClassBuilder<MainTabBar>("MainTabBar", "UITabBarController").build();
}
