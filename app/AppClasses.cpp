#include "AppClasses.h"

#include "AppDelegate.h"
#include "MainTabBar.h"
#include "SceneDelegate.h"
#include "ViewController.h"
#include "account/LoginVC.h"
#include "account/SignupVC.h"
#include "foundation/ClassRegistry.h"
#include "mapkit/RegisterClasses.h"
#include "screens/BottomSheetViewController.h"
#include "screens/CreateEventVC.h"
#include "screens/EventLocationVC.h"
#include "screens/FenwoMapSearchVC.h"
#include "screens/LocationPopUpVC.h"
#include "shared_ui/GradientSlider.h"
#include "shared_ui/SearchTextField.h"
#include "shared_ui/ViewStyling.h"
#include "uikit/RegisterClasses.h"

void registerAppClasses() {
    uikit::registerClasses();
    mapkit::registerClasses();
    registerViewStyling();
    auto& registry = foundation::ClassRegistry::shared();
    registry.registerClass(AppDelegate::describeClass());
    registry.registerClass(SceneDelegate::describeClass());
    registry.registerClass(MainTabBar::describeClass());
    registry.registerClass(ViewController::describeClass());
    registry.registerClass(GradientSlider::describeClass());
    registry.registerClass(LoginVC::describeClass());
    registry.registerClass(SignupVC::describeClass());
    registry.registerClass(SearchTextField::describeClass());
    registry.registerClass(CreateEventVC::describeClass());
    registry.registerClass(EventLocationVC::describeClass());
    registry.registerClass(LocationPopUpVC::describeClass());
    registry.registerClass(FenwoMapSearchVC::describeClass());
    registry.registerClass(BottomSheetViewController::describeClass());
}
