/*
 * Builds an action by filling a newly made shared object with its title, its style and an optional
 * handler. The action starts enabled.
 */
#include "uikit/controllers/AlertAction.h"

namespace uikit {

std::shared_ptr<AlertAction> AlertAction::create(std::string title, Style style, Handler handler) {
    auto action = std::make_shared<AlertAction>();
    action->title_ = std::move(title);
    action->style_ = style;
    action->handler_ = std::move(handler);
    return action;
}

}  // namespace uikit
