#pragma once

#include <memory>

#include "uikit/application/SceneSession.h"

namespace uikit {

class Window;
class WindowScene;

// What a window scene tells its delegate as it connects and changes state. The delegate
// keeps the window the platform builds for the scene.
class WindowSceneDelegate {
  public:
    virtual ~WindowSceneDelegate() = default;

    virtual std::shared_ptr<Window> window() const = 0;
    virtual void setWindow(std::shared_ptr<Window> window) = 0;

    virtual void willConnectToSession(WindowScene& scene,
                                      const std::shared_ptr<SceneSession>& session) = 0;
    virtual void sceneDidDisconnect(WindowScene& scene) = 0;
    virtual void sceneDidBecomeActive(WindowScene& scene) = 0;
    virtual void sceneWillResignActive(WindowScene& scene) = 0;
    virtual void sceneWillEnterForeground(WindowScene& scene) = 0;
    virtual void sceneDidEnterBackground(WindowScene& scene) = 0;
};

}  // namespace uikit
