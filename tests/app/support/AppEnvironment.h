#pragma once

#include <memory>
#include <string>

#include "platform/support/TemporaryDirectory.h"
#include "uikit/controllers/AlertController.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/controllers/Window.h"

namespace testsupport {

// What a test of the app's screens stands on: every class registered, and a data
// directory of its own (user defaults and the store start empty), restored afterwards.
class AppEnvironment {
  public:
    AppEnvironment();
    ~AppEnvironment();
    AppEnvironment(const AppEnvironment&) = delete;
    AppEnvironment& operator=(const AppEnvironment&) = delete;

    const std::filesystem::path& dataDirectory() const { return data_.path(); }

    // A fresh controller of the storyboard "Main" scene with that identifier, as T, with its
    // view loaded. Null when the scene is not a T.
    template <class T>
    static std::shared_ptr<T> loadScreen(const std::string& identifier) {
        auto controller = std::dynamic_pointer_cast<T>(instantiate(identifier));
        if (controller) {
            controller->view();
        }
        return controller;
    }
    static std::shared_ptr<uikit::ViewController> instantiate(const std::string& identifier);

    // The same for a scene reached only by segues, named by its scene id.
    template <class T>
    static std::shared_ptr<T> loadScene(const std::string& sceneId) {
        auto controller = std::dynamic_pointer_cast<T>(instantiateScene(sceneId));
        if (controller) {
            controller->view();
        }
        return controller;
    }
    static std::shared_ptr<uikit::ViewController> instantiateScene(const std::string& sceneId);

    // A key window the size of the main screen with that scene as its root, laid out.
    static std::shared_ptr<uikit::Window> showScene(const std::string& sceneId);

  private:
    TemporaryDirectory data_;
};

// The alert the controller (or the controller it presents, in turn) shows, if any.
std::shared_ptr<uikit::AlertController> presentedAlert(const uikit::ViewController& controller);

}  // namespace testsupport
