/*
 * The scene delegate keeps the window the platform hands it. Of its scene callbacks, only entering
 * the background does anything: it saves the store through the app delegate.
 */
#include "SceneDelegate.h"

#include "AppDelegate.h"
#include "foundation/objects/ClassBuilder.h"
#include "uikit/application/Application.h"

void SceneDelegate::willConnectToSession(uikit::WindowScene&,
                                         const std::shared_ptr<uikit::SceneSession>&) {}

void SceneDelegate::sceneDidDisconnect(uikit::WindowScene&) {}

void SceneDelegate::sceneDidBecomeActive(uikit::WindowScene&) {}

void SceneDelegate::sceneWillResignActive(uikit::WindowScene&) {}

void SceneDelegate::sceneWillEnterForeground(uikit::WindowScene&) {}

void SceneDelegate::sceneDidEnterBackground(uikit::WindowScene&) {
    auto application = uikit::Application::shared();
    if (!application) {
        return;
    }
    // Only an app delegate of type AppDelegate has a store to save; with any other delegate, or
    // none, nothing is saved.
    if (auto appDelegate = std::dynamic_pointer_cast<AppDelegate>(application->delegateObject())) {
        appDelegate->saveStoreIfChanged();
    }
}

foundation::ClassInfo SceneDelegate::describeClass() {
    return foundation::ClassBuilder<SceneDelegate>("SceneDelegate", "UIResponder").build();
}
