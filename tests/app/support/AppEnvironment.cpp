/*
 * Sets up and tears down what tests of the app's screens need, and loads their scenes from the
 * "Main" storyboard. The constructor points file locations and user defaults at a temporary
 * directory the object owns, and the destructor points them back.
 */
#include "app/support/AppEnvironment.h"

#include "AppClasses.h"
#include "foundation/storage/FileLocations.h"
#include "foundation/storage/UserDefaults.h"
#include "uikit/storyboards/Storyboard.h"
#include "uikit/views/Screen.h"

namespace testsupport {

AppEnvironment::AppEnvironment() {
    registerAppClasses();
    // The data directory is set before user defaults are opened, and both use the same temporary
    // path.
    foundation::FileLocations::setDataDirectory(data_.path());
    foundation::UserDefaults::standard().open(data_.path());
}

AppEnvironment::~AppEnvironment() {
    // An empty path restores the default location, and the defaults are reopened wherever that
    // location now is.
    foundation::FileLocations::setDataDirectory({});
    foundation::UserDefaults::standard().open(foundation::FileLocations::dataDirectory());
}

std::shared_ptr<uikit::ViewController> AppEnvironment::instantiate(const std::string& identifier) {
    return uikit::Storyboard::named("Main")->instantiateViewController(identifier);
}

std::shared_ptr<uikit::ViewController> AppEnvironment::instantiateScene(
    const std::string& sceneId) {
    return uikit::Storyboard::named("Main")->instantiateScene(sceneId);
}

std::shared_ptr<uikit::Window> AppEnvironment::showScene(const std::string& sceneId) {
    auto window = uikit::Window::create(uikit::Screen::main().bounds());
    // The window is made key and laid out before it is returned, so the scene's views already have
    // frames.
    window->setRootViewController(instantiateScene(sceneId));
    window->makeKeyAndVisible();
    window->layoutIfNeeded();
    return window;
}

std::shared_ptr<uikit::AlertController> presentedAlert(const uikit::ViewController& controller) {
    // Walks down the chain of presented controllers and returns the first alert found, or null
    // when the chain ends without one.
    for (auto presented = controller.presentedViewController(); presented;
         presented = presented->presentedViewController()) {
        if (auto alert = std::dynamic_pointer_cast<uikit::AlertController>(presented)) {
            return alert;
        }
    }
    return nullptr;
}

}  // namespace testsupport
