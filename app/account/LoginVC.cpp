/*
 * The sign-in screen checks that both fields hold text, shows a loader, and posts the e-mail, the
 * password and the stored device token to "/user/login". handleLoginResponse sorts the answer on
 * the URL session's queue. Every step that touches the screen goes to the main queue through post,
 * which holds the screen only weakly and drops the step once the screen is gone. A 200 carrying a
 * true "status" and an "access_token" stores the token and, after a success alert, presents the
 * main tab bar. Every other outcome ends in an error alert or nothing.
 */
#include "account/LoginVC.h"

#include "MainTabBar.h"
#include "account/AccountAlerts.h"
#include "account/Backend.h"
#include "account/FieldText.h"
#include "account/RedactedSecret.h"
#include "dispatch/MainQueue.h"
#include "foundation/json/JSONSerialization.h"
#include "foundation/net/URLSession.h"
#include "foundation/objects/ClassBuilder.h"
#include "foundation/objects/Console.h"
#include "foundation/storage/UserDefaults.h"
#include "shared_ui/LoadingOverlay.h"
#include "shared_ui/TextFieldStyling.h"
#include "uikit/storyboards/Storyboard.h"

using foundation::Console;

namespace {

// The stored value as the console shows it: a string as it is, anything else as JSON.
std::string printed(const foundation::JSONValue& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

uikit::StatusBarStyle LoginVC::preferredStatusBarStyle() const {
    return uikit::StatusBarStyle::lightContent;
}

void LoginVC::viewDidLoad() {
    uikit::ViewController::viewDidLoad();
    for (const auto& outlet : {emailTextField, passwordTextField}) {
        if (auto field = outlet.lock()) {
            setPlaceholderColor(*field, uikit::Color::gray());
        }
    }
}

bool LoginVC::validateLoginFields() {
    // The fields are checked in order, so with both fields empty only the e-mail message is shown.
    if (fieldText(emailTextField).empty()) {
        presentErrorAlert(*this, "Please enter your email");
        return false;
    }
    if (fieldText(passwordTextField).empty()) {
        presentErrorAlert(*this, "Please enter your password");
        return false;
    }
    return true;
}

void LoginVC::performLogin() {
    if (!validateLoginFields()) {
        return;
    }
    showLoader(*this);

    // A missing "token" is sent as an empty string; a stored value that is not a string is sent as
    // it is.
    const foundation::JSONValue deviceToken =
        foundation::UserDefaults::standard().valueForKey("token").value_or("");
    Console::print("deviceToken is = ", printed(deviceToken));
    const foundation::JSONValue body = {
        {"email/username", fieldText(emailTextField)},
        {"password", fieldText(passwordTextField)},
        {"device_id", deviceToken},
    };
    foundation::URLRequest request = makeBackendJSONRequest("/user/login", body);

    // The screen is held weakly, so a screen closed before the answer arrives is not kept alive
    // and its answer is dropped.
    std::weak_ptr<LoginVC> screen = sharedAs<LoginVC>();
    foundation::URLSession::shared()
        .dataTask(std::move(request),
                  [screen](std::optional<foundation::Data> data,
                           std::shared_ptr<foundation::URLResponse> response,
                           std::optional<foundation::Error> error) {
                      handleLoginResponse(screen, std::move(data), std::move(response),
                                          std::move(error));
                  })
        ->resume();
}

void LoginVC::loginButtonPressed(const foundation::ObjectRef&) {
    performLogin();
}

void LoginVC::forgotPasswordButtonPressed(const foundation::ObjectRef&) {}

template <class Step>
void LoginVC::post(const std::weak_ptr<LoginVC>& screen, Step step) {
    // The lock happens on the main queue when the step runs, so a screen freed between posting and
    // running is skipped.
    dispatch::MainQueue::shared().async([screen, step = std::move(step)] {
        if (auto shown = screen.lock()) {
            step(*shown);
        }
    });
}

void LoginVC::handleLoginResponse(const std::weak_ptr<LoginVC>& screen,
                                  std::optional<foundation::Data> data,
                                  std::shared_ptr<foundation::URLResponse> response,
                                  std::optional<foundation::Error> error) {
    // This is checked once up front; each posted step checks again, since the screen may go away
    // later.
    if (screen.expired()) {
        return;
    }
    // The loader is hidden first on every outcome. That includes the outcomes below that post
    // nothing more: a response that is not HTTP, or a 200 without data.
    post(screen, [](LoginVC& shown) { hideLoader(shown); });
    if (error) {
        post(screen, [error = *error](LoginVC& shown) { shown.showLoginNetworkError(error); });
        return;
    }
    auto http = std::dynamic_pointer_cast<foundation::HTTPURLResponse>(response);
    if (!http) {
        return;
    }
    // Only 200 is read as a possible success. Any other 2xx status, such as 201, falls to the
    // default case and shows the unexpected-response alert.
    switch (http->statusCode()) {
        case 200: {
            if (!data) {
                return;
            }
            std::optional<foundation::JSONDictionary> json;
            try {
                json = foundation::JSONDictionary::from(
                    foundation::JSONSerialization::jsonObject(*data));
            } catch (const foundation::Error&) {
                // Not JSON: no dictionary, so neither a status nor a token.
            }
            // A body that is not a JSON object gives neither value, and handleLoginResult then
            // reports invalid credentials.
            std::optional<bool> status = json ? json->boolean("status") : std::nullopt;
            std::optional<std::string> accessToken =
                json ? json->string("access_token") : std::nullopt;
            post(screen,
                 [status, accessToken = std::move(accessToken), json = std::move(json)](
                     LoginVC& shown) { shown.handleLoginResult(status, accessToken, json); });
            return;
        }
        case 401:
            post(screen, [](LoginVC& shown) { shown.showLoginErrorAlert("Invalid credentials"); });
            return;
        case 404:
            post(screen, [](LoginVC& shown) { shown.showLoginErrorAlert("Resource not found"); });
            return;
        default:
            post(screen, [http](LoginVC& shown) { shown.showLoginUnexpectedStatus(*http); });
            return;
    }
}

void LoginVC::showLoginNetworkError(const foundation::Error& error) {
    // The alert carries only the title; the error's description goes to the console.
    presentErrorAlert(*this, "");
    Console::print("Error", error.localizedDescription());
}

void LoginVC::handleLoginResult(std::optional<bool> status, std::optional<std::string> accessToken,
                                const std::optional<foundation::JSONDictionary>& json) {
    // Both values are needed. A true status without a token, or a token with status false or
    // missing, is treated as invalid credentials.
    if (status == true && accessToken) {
        // completeLogin is posted once more rather than run now, so "Success" is printed before
        // the token is stored.
        post(sharedAs<LoginVC>(),
             [accessToken = *accessToken](LoginVC& shown) { shown.completeLogin(accessToken); });
        // Only a sign-in that went through is reported as one on the console.
        Console::print("Success");
        return;
    }
    presentErrorAlert(*this, "Invalid credentials");
    Console::print("Invalid credentials. Response JSON: " +
                   json.value_or(foundation::JSONDictionary()).description());
}

void LoginVC::completeLogin(const std::string& accessToken) {
    auto& defaults = foundation::UserDefaults::standard();
    // The token is stored under "access_token" and flushed at once; the console gets it only in
    // redacted form.
    defaults.setObject(accessToken, "access_token");
    defaults.synchronize();
    Console::print("accessToken =", redactedSecret(accessToken));
    std::weak_ptr<LoginVC> screen = sharedAs<LoginVC>();
    // The tab bar opens only when the user taps OK, and only if the screen still exists then.
    presentAccountAlert(*this, "Success", "User Successfully login", [screen](uikit::AlertAction&) {
        if (auto shown = screen.lock()) {
            shown->openMainTabBar();
        }
    });
}

void LoginVC::showLoginErrorAlert(const std::string& message) {
    presentErrorAlert(*this, message);
}

void LoginVC::showLoginUnexpectedStatus(const foundation::HTTPURLResponse& response) {
    presentErrorAlert(*this, "Unexpected response from the server");
    Console::print("Unexpected response from the server. Status Code: " +
                   std::to_string(response.statusCode()));
}

void LoginVC::openMainTabBar() {
    // The tab bar is made from the "Main" storyboard; if that scene is not a MainTabBar, nothing
    // is presented.
    auto tabBar = std::dynamic_pointer_cast<MainTabBar>(
        uikit::Storyboard::named("Main")->instantiateViewController("MainTabBar"));
    if (!tabBar) {
        return;
    }
    tabBar->setModalPresentationStyle(uikit::ModalPresentationStyle::fullScreen);
    present(tabBar, true, nullptr);
}

foundation::ClassInfo LoginVC::describeClass() {
    return foundation::ClassBuilder<LoginVC>("LoginVC", "UIViewController")
        .withCoder([](foundation::Coder& coder) {
            return uikit::ViewController::makeWithCoder<LoginVC>(coder);
        })
        .outlet("emailTextField", &LoginVC::emailTextField)
        .outlet("passwordTextField", &LoginVC::passwordTextField)
        .action("loginButtonPressed:", &LoginVC::loginButtonPressed)
        .action("forgotPasswordButtonPressed:", &LoginVC::forgotPasswordButtonPressed)
        .build();
}
