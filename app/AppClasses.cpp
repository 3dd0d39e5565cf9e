/*
 * Fills the shared class registry so that storyboards, nibs and the entry can make each class by
 * its registered name. registerAppClasses first runs the platform's own registrations (uikit, then
 * mapkit), adds the automation channel to the launch and registers the view styling. Only then
 * does it add the app's classes, one by one. Each app class supplies a ClassInfo from its static
 * describeClass: the name it is known by and the name of the platform class it stands in for.
 * Screens also give how to make them from a coder and which outlets and actions a storyboard may
 * connect. A class left off this list cannot be made by name.
 */
#include "AppClasses.h"

#include "AppDelegate.h"
#include "MainTabBar.h"
#include "SceneDelegate.h"
#include "ViewController.h"
#include "account/CreateNewPasswordVC.h"
#include "account/LoginVC.h"
#include "account/MenuVC.h"
#include "account/SendEmailVC.h"
#include "account/SendInstructionVC.h"
#include "account/SignupVC.h"
#include "automation/LaunchService.h"
#include "foundation/objects/ClassRegistry.h"
#include "mapkit/RegisterClasses.h"
#include "screens/BottomSheetViewController.h"
#include "screens/CreateEventVC.h"
#include "screens/EventLocationVC.h"
#include "screens/FeedBackVC.h"
#include "screens/FenwoHomeCell.h"
#include "screens/FenwoHomeVC.h"
#include "screens/FenwoMapSearchVC.h"
#include "screens/FriendCollectionViewCell.h"
#include "screens/FriendSectionTableViewCell.h"
#include "screens/FriendVC.h"
#include "screens/LocationPopUpVC.h"
#include "screens/NotificationCell.h"
#include "screens/NotificationVC.h"
#include "screens/SelectFriendCell.h"
#include "screens/SelectFriendVC.h"
#include "shared_ui/GradientSlider.h"
#include "shared_ui/SearchTextField.h"
#include "shared_ui/ViewStyling.h"
#include "uikit/RegisterClasses.h"

void registerAppClasses() {
    uikit::registerClasses();
    mapkit::registerClasses();
    automation::addToLaunch();
    registerViewStyling();
    // One registry is shared by the whole process, and every registerClass below adds to it.
    auto& registry = foundation::ClassRegistry::shared();
    // A storyboard finds each class by the name passed to its ClassBuilder, such as "LoginVC", not
    // by its C++ type.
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
    registry.registerClass(SendInstructionVC::describeClass());
    registry.registerClass(SendEmailVC::describeClass());
    registry.registerClass(CreateNewPasswordVC::describeClass());
    registry.registerClass(MenuVC::describeClass());
    registry.registerClass(FenwoHomeVC::describeClass());
    registry.registerClass(FenwoHomeCell::describeClass());
    registry.registerClass(FriendVC::describeClass());
    registry.registerClass(FriendSectionTableViewCell::describeClass());
    registry.registerClass(FriendCollectionViewCell::describeClass());
    registry.registerClass(SelectFriendVC::describeClass());
    registry.registerClass(SelectFriendCell::describeClass());
    registry.registerClass(NotificationVC::describeClass());
    registry.registerClass(NotificationCell::describeClass());
    registry.registerClass(FeedBackVC::describeClass());
}
