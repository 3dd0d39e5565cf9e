/*
 * Supplies the bottom sheet's light status-bar style and its class record, whose coder hook builds
 * the sheet from its storyboard scene under the base name "UIViewController".
 */
#include "screens/BottomSheetViewController.h"

#include "foundation/objects/ClassBuilder.h"

uikit::StatusBarStyle BottomSheetViewController::preferredStatusBarStyle() const {
    return uikit::StatusBarStyle::lightContent;
}

void BottomSheetViewController::viewDidLoad() {
    // Only the base controller's set-up runs; the sheet adds nothing of its own.
    uikit::ViewController::viewDidLoad();
}

foundation::ClassInfo BottomSheetViewController::describeClass() {
    return foundation::ClassBuilder<BottomSheetViewController>("BottomSheetViewController",
                                                               "UIViewController")
        .withCoder([](foundation::Coder& coder) {
            return uikit::ViewController::makeWithCoder<BottomSheetViewController>(coder);
        })
        .build();
}
