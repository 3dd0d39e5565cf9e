/*
 * Runs the scene's activation states and calls the delegate around each change. The delegate is
 * found through a cast on every call, so a delegate object without the scene interface just gets
 * no calls.
 */
#include "uikit/application/WindowScene.h"

namespace uikit {

std::shared_ptr<WindowScene> WindowScene::create(std::shared_ptr<SceneSession> session) {
    auto scene = std::make_shared<WindowScene>();
    scene->session_ = std::move(session);
    return scene;
}

WindowSceneDelegate* WindowScene::delegate() const {
    return dynamic_cast<WindowSceneDelegate*>(delegate_.get());
}

void WindowScene::activate() {
    if (state_ == ActivationState::foregroundActive) {
        return;
    }
    // Only the background and unattached states announce entering the foreground; from
    // foregroundInactive the scene goes straight to active.
    if (state_ == ActivationState::background || state_ == ActivationState::unattached) {
        if (auto* d = delegate()) {
            d->sceneWillEnterForeground(*this);
        }
    }
    state_ = ActivationState::foregroundActive;
    if (auto* d = delegate()) {
        d->sceneDidBecomeActive(*this);
    }
}

void WindowScene::deactivate() {
    if (state_ != ActivationState::foregroundActive) {
        return;
    }
    if (auto* d = delegate()) {
        d->sceneWillResignActive(*this);
    }
    state_ = ActivationState::foregroundInactive;
}

void WindowScene::enterBackground() {
    // An active scene resigns first. A scene already in the background or unattached is left
    // alone, because deactivate does nothing and the check below returns.
    deactivate();
    if (state_ != ActivationState::foregroundInactive) {
        return;
    }
    state_ = ActivationState::background;
    if (auto* d = delegate()) {
        d->sceneDidEnterBackground(*this);
    }
}

void WindowScene::disconnect() {
    if (state_ == ActivationState::unattached) {
        return;
    }
    // An active scene reports resigning and entering the background before it disconnects; a
    // background scene reports only the disconnect.
    enterBackground();
    state_ = ActivationState::unattached;
    if (auto* d = delegate()) {
        d->sceneDidDisconnect(*this);
    }
}

}  // namespace uikit
