/*
 * Builds alerts, keeps their actions in the order they were added, and turns a chosen action into
 * a dismissal followed by that action's handler. It also describes the class under the name
 * "UIAlertController", with "UIViewController" as its parent.
 */
#include "uikit/controllers/AlertController.h"

#include <algorithm>

#include "foundation/objects/ClassBuilder.h"

namespace uikit {

std::shared_ptr<AlertController> AlertController::create(std::optional<std::string> title,
                                                         std::optional<std::string> message,
                                                         Style preferredStyle) {
    auto alert = std::make_shared<AlertController>();
    alert->title_ = std::move(title);
    alert->message_ = std::move(message);
    alert->preferredStyle_ = preferredStyle;
    alert->setModalPresentationStyle(ModalPresentationStyle::overFullScreen);
    return alert;
}

void AlertController::addAction(std::shared_ptr<AlertAction> action) {
    actions_.push_back(std::move(action));
}

std::shared_ptr<AlertAction> AlertController::actionTitled(const std::string& title) const {
    auto it = std::find_if(actions_.begin(), actions_.end(),
                           [&](const auto& action) { return action->title() == title; });
    return it == actions_.end() ? nullptr : *it;
}

bool AlertController::chooseAction(const std::shared_ptr<AlertAction>& action) {
    // Refusing actions that are not in this list keeps an action that belongs to some other alert
    // from running its handler through this one.
    if (!action || !action->isEnabled() ||
        std::find(actions_.begin(), actions_.end(), action) == actions_.end()) {
        return false;
    }
    // The alert stays alive until the handler has run, even once nothing presents it.
    auto self = sharedAs<AlertController>();
    // An alert that nothing presents is not dismissed, but the handler still runs.
    if (presentingViewController()) {
        dismiss(true, nullptr);
    }
    if (action->handler()) {
        action->handler()(*action);
    }
    return true;
}

bool AlertController::chooseAction(const std::string& title) {
    // A title that no action has gives null, which the overload above refuses.
    return chooseAction(actionTitled(title));
}

foundation::ClassInfo AlertController::describeClass() {
    return foundation::ClassBuilder<AlertController>("UIAlertController", "UIViewController")
        .build();
}

}  // namespace uikit
