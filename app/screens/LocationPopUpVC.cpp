/*
 * Gives the pop-up a light status bar and registers the class for its storyboard scene;
 * viewDidLoad does nothing beyond the base class's work.
 */
#include "screens/LocationPopUpVC.h"

#include "foundation/objects/ClassBuilder.h"

uikit::StatusBarStyle LocationPopUpVC::preferredStatusBarStyle() const {
    return uikit::StatusBarStyle::lightContent;
}

void LocationPopUpVC::viewDidLoad() {
    uikit::ViewController::viewDidLoad();
}

foundation::ClassInfo LocationPopUpVC::describeClass() {
    return foundation::ClassBuilder<LocationPopUpVC>("LocationPopUpVC", "UIViewController")
        .withCoder(
            [](foundation::Coder& c) { return ViewController::makeWithCoder<LocationPopUpVC>(c); })
        .build();
}
