/*
 * A plain storyboard screen that adds nothing to the base view controller's loading and only
 * registers itself by name.
 */
#include "ViewController.h"

#include "foundation/objects/ClassBuilder.h"

void ViewController::viewDidLoad() {
    uikit::ViewController::viewDidLoad();
}

foundation::ClassInfo ViewController::describeClass() {
    return foundation::ClassBuilder<ViewController>("ViewController", "UIViewController").build();
}
