#include "AppClasses.h"

#include "AppDelegate.h"
#include "MainTabBar.h"
#include "SceneDelegate.h"
#include "ViewController.h"
#include "account/LoginVC.h"
#include "account/SignupVC.h"
#include "foundation/ClassRegistry.h"
#include "shared_ui/GradientSlider.h"
#include "shared_ui/ViewStyling.h"
#include "uikit/RegisterClasses.h"

void registerAppClasses() {
    uikit::registerClasses();
    registerViewStyling();
    auto& registry = foundation::ClassRegistry::shared();
    registry.registerClass(AppDelegate::describeClass());
    registry.registerClass(SceneDelegate::describeClass());
    registry.registerClass(MainTabBar::describeClass());
    registry.registerClass(ViewController::describeClass());
    registry.registerClass(GradientSlider::describeClass());
    registry.registerClass(LoginVC::describeClass());
    registry.registerClass(SignupVC::describeClass());
}
