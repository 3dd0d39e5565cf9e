#pragma once

#include <memory>

#include "foundation/objects/Object.h"
#include "uikit/application/SceneSession.h"
#include "uikit/application/WindowSceneDelegate.h"

namespace uikit {

// A scene that shows windows. It holds its delegate strongly and tells it of every change
// of state; the lifecycle events arrive from the application (and from tests).
class WindowScene : public foundation::Object {
  public:
    enum class ActivationState { unattached, foregroundActive, foregroundInactive, background };

    static std::shared_ptr<WindowScene> create(std::shared_ptr<SceneSession> session);

    std::shared_ptr<SceneSession> session() const { return session_; }
    ActivationState activationState() const { return state_; }
    foundation::ObjectRef delegateObject() const { return delegate_; }
    // The delegate's scene interface, or null when it has none.
    WindowSceneDelegate* delegate() const;
    void setDelegate(foundation::ObjectRef delegate) { delegate_ = std::move(delegate); }

    // Each event moves the scene through the states in between, so that the delegate hears
    // every step in the platform's order (e.g. entering the background resigns first).
    void activate();
    void deactivate();
    void enterBackground();
    void disconnect();

  private:
    std::shared_ptr<SceneSession> session_;
    foundation::ObjectRef delegate_;
    ActivationState state_ = ActivationState::unattached;
};

}  // namespace uikit
