#include "AppClasses.h"
#include "AppDelegate.h"
#include "foundation/ClassRegistry.h"
#include "uikit/Application.h"

int main(int argc, char** argv) {
    registerAppClasses();
    return uikit::ApplicationMain(argc, argv, "",
                                  foundation::ClassRegistry::shared().nameOf<AppDelegate>());
}
