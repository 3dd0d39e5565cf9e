#include "AppClasses.h"
#include "AppDelegate.h"
#include "foundation/objects/ClassRegistry.h"
#include "uikit/application/Application.h"

int main(int argc, char** argv) {
    registerAppClasses();
    return uikit::ApplicationMain(argc, argv, "",
                                  foundation::ClassRegistry::shared().nameOf<AppDelegate>());
}
