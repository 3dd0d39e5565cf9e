#pragma once

#include <memory>

#include "foundation/objects/ClassInfo.h"
#include "uikit/application/WindowSceneDelegate.h"
#include "uikit/controllers/Window.h"
#include "uikit/views/Responder.h"

// The window scene's delegate. The platform builds the window from the storyboard and hands
// it over; entering the background saves the store.
class SceneDelegate : public uikit::Responder, public uikit::WindowSceneDelegate {
  public:
    std::shared_ptr<uikit::Window> window() const override { return window_; }
    void setWindow(std::shared_ptr<uikit::Window> window) override { window_ = std::move(window); }

    void willConnectToSession(uikit::WindowScene& scene,
                              const std::shared_ptr<uikit::SceneSession>& session) override;
    void sceneDidDisconnect(uikit::WindowScene& scene) override;
    void sceneDidBecomeActive(uikit::WindowScene& scene) override;
    void sceneWillResignActive(uikit::WindowScene& scene) override;
    void sceneWillEnterForeground(uikit::WindowScene& scene) override;
    void sceneDidEnterBackground(uikit::WindowScene& scene) override;

    static foundation::ClassInfo describeClass();

  private:
    std::shared_ptr<uikit::Window> window_;
};
