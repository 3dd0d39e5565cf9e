/*
 * Runs the forgot-password request. The button checks the e-mail field, covers the screen with the
 * loading overlay, encodes the address as JSON and posts it to "/forgot-password". The completion
 * handler looks only at the error and the HTTP status, on the URL session's queue, and posts at
 * most one main-queue step per answer. Each of those steps removes the overlay before it shows any
 * alert. A 200 answer leads, through the success alert's action, to the check-your-e-mail screen,
 * presented full screen.
 */
#include "account/SendInstructionVC.h"

#include "account/AccountAlerts.h"
#include "account/Backend.h"
#include "account/FieldText.h"
#include "account/ForgotPasswordRequest.h"
#include "dispatch/MainQueue.h"
#include "foundation/json/CodingError.h"
#include "foundation/json/JSONEncoder.h"
#include "foundation/net/URLSession.h"
#include "foundation/objects/ClassBuilder.h"
#include "foundation/objects/Console.h"
#include "shared_ui/Hairlines.h"
#include "shared_ui/LoadingOverlay.h"
#include "shared_ui/TextFieldStyling.h"
#include "uikit/storyboards/Storyboard.h"

using foundation::Console;

uikit::StatusBarStyle SendInstructionVC::preferredStatusBarStyle() const {
    return uikit::StatusBarStyle::lightContent;
}

void SendInstructionVC::viewDidLoad() {
    uikit::ViewController::viewDidLoad();
    if (auto field = emailTextField.lock()) {
        setPlaceholderColor(*field, uikit::Color::gray());
    }
    if (auto header = topView.lock()) {
        addTopAndBottomBorder(*header, uikit::Color::gray(), 0.18);
    }
}

void SendInstructionVC::sendInstructionButtonPressed(const foundation::ObjectRef&) {
    const std::string email = fieldText(emailTextField);
    // An empty field stops here, before the overlay goes up, so this path has nothing to remove.
    if (email.empty()) {
        presentErrorAlert(*this, "Please enter your email");
        return;
    }
    // The overlay is up from here on, so every later exit must remove it. The encoding failure
    // does this through showForgotErrorAlert.
    showLoader(*this);

    foundation::URLRequest request = makeBackendRequest("/forgot-password");
    try {
        request.httpBody = foundation::JSONEncoder().encode(ForgotPasswordRequest{email});
    } catch (const foundation::CodingError&) {
        dispatch::MainQueue::shared().async([screen = sharedAs<SendInstructionVC>()] {
            screen->showForgotErrorAlert("Failed to encode request");
        });
        return;
    }
    request.setValue("application/json", "Content-Type");

    // The pending request holds the screen weakly, so it does not keep a dismissed screen alive.
    std::weak_ptr<SendInstructionVC> weakScreen = sharedAs<SendInstructionVC>();
    foundation::URLSession::shared()
        .dataTask(std::move(request),
                  [weakScreen](std::optional<foundation::Data>,
                               std::shared_ptr<foundation::URLResponse> response,
                               std::optional<foundation::Error> error) {
                      handleForgotPasswordResponse(weakScreen, response, error);
                  })
        ->resume();
}

void SendInstructionVC::handleForgotPasswordResponse(
    const std::weak_ptr<SendInstructionVC>& weakScreen,
    const std::shared_ptr<foundation::URLResponse>& response,
    const std::optional<foundation::Error>& error) {
    // Each posted step takes the only strong reference along, so the screen is never let
    // go here, off the main thread.
    auto screen = weakScreen.lock();
    // If the screen has gone, the answer is dropped and nothing is posted.
    if (!screen) {
        return;
    }
    auto& mainQueue = dispatch::MainQueue::shared();
    if (error) {
        mainQueue.async([screen = std::move(screen), error = *error] {
            screen->showForgotRequestFailure(error);
        });
        return;
    }
    auto http = std::dynamic_pointer_cast<foundation::HTTPURLResponse>(response);
    // A response that is not HTTP has no status, so the overlay is removed and no alert is shown.
    if (!http) {
        mainQueue.async([screen = std::move(screen)] { hideLoader(*screen); });
        return;
    }
    // For example, 400 gives the invalid-email alert, while 404 or 500 give the
    // unexpected-response alert and log the code.
    switch (http->statusCode()) {
        case 200:
            mainQueue.async([screen = std::move(screen)] { screen->showInstructionsSentAlert(); });
            break;
        case 400:
            mainQueue.async([screen = std::move(screen)] {
                screen->showForgotErrorAlert(
                    "Invalid email. Please check your email address and try again.");
            });
            break;
        default:
            // The response is moved into the step so that its status can be logged on the main
            // queue.
            mainQueue.async([screen = std::move(screen), http = std::move(http)] {
                screen->showForgotUnexpectedStatus(*http);
            });
            break;
    }
}

void SendInstructionVC::showForgotRequestFailure(const foundation::Error& error) {
    hideLoader(*this);
    presentErrorAlert(*this, "Failed to make the request. Please try again.");
    Console::print("Error", error.localizedDescription());
}

void SendInstructionVC::showInstructionsSentAlert() {
    hideLoader(*this);
    presentAccountAlert(*this, "Success",
                        "Password reset instructions have been sent to your email.",
                        [screen = sharedAs<SendInstructionVC>()](uikit::AlertAction&) {
                            screen->openSendEmailScreen();
                        });
}

void SendInstructionVC::showForgotErrorAlert(const std::string& message) {
    hideLoader(*this);
    presentErrorAlert(*this, message);
}

void SendInstructionVC::showForgotUnexpectedStatus(const foundation::HTTPURLResponse& response) {
    hideLoader(*this);
    presentErrorAlert(*this, "Unexpected response from the server. Please try again.");
    Console::print("Unexpected response from the server. Status Code:", response.statusCode());
}

void SendInstructionVC::openSendEmailScreen() {
    // "Main" and "SendEmailVC" must name the storyboard and the screen's identifier in it.
    // Full-screen presentation covers this screen entirely.
    auto sendEmail = uikit::Storyboard::named("Main")->instantiateViewController("SendEmailVC");
    sendEmail->setModalPresentationStyle(uikit::ModalPresentationStyle::fullScreen);
    present(sendEmail, true, nullptr);
}

foundation::ClassInfo SendInstructionVC::describeClass() {
    // The outlet and action names must match the storyboard connections exactly.
    return foundation::ClassBuilder<SendInstructionVC>("SendInstructionVC", "UIViewController")
        .withCoder([](foundation::Coder& c) { return makeWithCoder<SendInstructionVC>(c); })
        .outlet("emailTextField", &SendInstructionVC::emailTextField)
        .outlet("topView", &SendInstructionVC::topView)
        .action("sendInstructionButtonPressed:", &SendInstructionVC::sendInstructionButtonPressed)
        .build();
}
