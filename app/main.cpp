#include "AppClasses.h"
#include "AppDelegate.h"
#include "desktop/DesktopDisplay.h"
#include "foundation/objects/ClassRegistry.h"
#include "uikit/application/Application.h"

int main(int argc, char** argv) {
    registerAppClasses();
    // On a desktop the app shows its window there; elsewhere it runs without one.
    desktop::DesktopDisplay::install();
    return uikit::ApplicationMain(argc, argv, "",
                                  foundation::ClassRegistry::shared().nameOf<AppDelegate>());
}
