/*
 * Builds an alert with one default-style "OK" action that carries the caller's handler, and
 * presents it animated from the given screen with no completion.
 */
#include "account/AccountAlert.h"

#include "uikit/AlertController.h"

void presentAccountAlert(uikit::ViewController& screen, const std::string& title,
                         const std::string& message, uikit::AlertAction::Handler onOK) {
    auto alert =
        uikit::AlertController::create(title, message, uikit::AlertController::Style::alert);
    alert->addAction(
        uikit::AlertAction::create("OK", uikit::AlertAction::Style::defaultStyle, std::move(onOK)));
    screen.present(alert, true, nullptr);
}
