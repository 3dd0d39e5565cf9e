/*
 * Builds the alerts the account screens use. presentErrorAlert is presentAccountAlert with the
 * title "Error" and no handler. presentSignInAlert builds its own two-action alert and takes a
 * shared pointer, because its "OK" handler keeps the screen so it can present from it later.
 */
#include "account/AccountAlerts.h"

#include "uikit/controllers/AlertController.h"
#include "uikit/storyboards/Storyboard.h"

using uikit::AlertAction;
using uikit::AlertController;

void presentAccountAlert(uikit::ViewController& screen, const std::string& title,
                         const std::string& message, AlertAction::Handler onOK) {
    auto alert = AlertController::create(title, message, AlertController::Style::alert);
    alert->addAction(AlertAction::create("OK", AlertAction::Style::defaultStyle, std::move(onOK)));
    screen.present(alert, true, nullptr);
}

void presentErrorAlert(uikit::ViewController& screen, const std::string& message) {
    presentAccountAlert(screen, "Error", message);
}

void presentSignInAlert(const std::shared_ptr<uikit::ViewController>& screen,
                        const std::string& message) {
    auto alert = AlertController::create("Success", message, AlertController::Style::alert);
    alert->addAction(AlertAction::create("cancell", AlertAction::Style::defaultStyle));
    // A screen that opens sign-in is always a scene of the storyboard that holds sign-in.
    auto signIn = screen->storyboard()->instantiateViewController("LoginVC");
    signIn->setModalPresentationStyle(uikit::ModalPresentationStyle::fullScreen);
    // "OK" is added after "cancell", so it is the alert's second action.
    alert->addAction(AlertAction::create(
        "OK", AlertAction::Style::defaultStyle,
        [screen, signIn](AlertAction&) { screen->present(signIn, true, nullptr); }));
    screen->present(alert, true, nullptr);
}
