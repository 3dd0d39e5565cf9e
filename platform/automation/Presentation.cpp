/*
 * Follows the window's controllers from the root through each presented controller and keeps them
 * in that order. Only the last one counts as the top, so an alert with another controller
 * presented over it is not reported as an alert. The describe methods give the chain and the alert
 * as the "tree" answer shows them.
 */
#include "automation/Presentation.h"

namespace automation {

using foundation::JSONValue;

Presentation::Presentation(const uikit::Window& window) {
    // The walk stops at the first missing link; a window without a root controller gives an empty
    // chain.
    for (auto controller = window.rootViewController(); controller;
         controller = controller->presentedViewController()) {
        chain_.push_back(controller);
    }
}

std::shared_ptr<uikit::ViewController> Presentation::top() const {
    return chain_.empty() ? nullptr : chain_.back();
}

std::shared_ptr<uikit::AlertController> Presentation::alert() const {
    // Null when the chain is empty or the top controller is not an alert controller.
    return std::dynamic_pointer_cast<uikit::AlertController>(top());
}

JSONValue Presentation::describeChain() const {
    JSONValue names = JSONValue::array();
    for (const auto& controller : chain_) {
        names.push_back(controller->className());
    }
    return names;
}

JSONValue Presentation::describeAlert() const {
    const auto shown = alert();
    if (!shown) {
        // JSON null in the answer when no alert is on top.
        return nullptr;
    }
    JSONValue actions = JSONValue::array();
    for (const auto& action : shown->actions()) {
        const char* style = "default";
        // The default style keeps the "default" name set just above.
        switch (action->style()) {
            case uikit::AlertAction::Style::defaultStyle:
                break;
            case uikit::AlertAction::Style::cancel:
                style = "cancel";
                break;
            case uikit::AlertAction::Style::destructive:
                style = "destructive";
                break;
        }
        actions.push_back({{"title", action->title()}, {"style", style}});
    }
    // A missing title or message is given as an empty string rather than null.
    return {{"title", shown->alertTitle().value_or("")},
            {"message", shown->message().value_or("")},
            {"actions", std::move(actions)}};
}

}  // namespace automation
