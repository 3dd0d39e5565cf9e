/*
 * Registers the location screen with a coder hook for its storyboard scene; its load step runs
 * only the base controller's set-up.
 */
#include "screens/EventLocationVC.h"

#include "foundation/objects/ClassBuilder.h"

void EventLocationVC::viewDidLoad() {
    uikit::ViewController::viewDidLoad();
}

foundation::ClassInfo EventLocationVC::describeClass() {
    return foundation::ClassBuilder<EventLocationVC>("EventLocationVC", "UIViewController")
        .withCoder(
            [](foundation::Coder& c) { return ViewController::makeWithCoder<EventLocationVC>(c); })
        .build();
}
