/*
 * Implements the menu's sign-out. The button reads the access token from user defaults and sends
 * it as a bearer token to the logout endpoint. The completion handler runs on the URL session's
 * queue, takes only the HTTP status there, and posts the rest to the main queue, where
 * handleLogoutResponse picks the alert. Every posted step holds the screen strongly, so the screen
 * lives until the answer has been handled.
 */
#include "account/MenuVC.h"

#include "account/AccountAlerts.h"
#include "account/Backend.h"
#include "account/RedactedSecret.h"
#include "dispatch/MainQueue.h"
#include "foundation/net/HTTPURLResponse.h"
#include "foundation/net/URLSession.h"
#include "foundation/objects/ClassBuilder.h"
#include "foundation/objects/Console.h"
#include "foundation/storage/UserDefaults.h"

using foundation::Console;

uikit::StatusBarStyle MenuVC::preferredStatusBarStyle() const {
    return uikit::StatusBarStyle::lightContent;
}

void MenuVC::viewDidLoad() {
    uikit::ViewController::viewDidLoad();
}

void MenuVC::LogutPressed(const foundation::ObjectRef&) {
    // Only sign-in writes the value, always as a string; anything else counts as no token.
    const std::optional<std::string> stored =
        foundation::UserDefaults::standard().stringForKey("access_token");
    const std::string token = stored.value_or("");
    // The line keeps its place and its (historical) label, but the credential stays off it.
    Console::print("deviceToken is = ", stored ? redactedSecret(token) : "");
    sendLogoutRequest(token);
}

void MenuVC::sendLogoutRequest(const std::string& token) {
    foundation::URLRequest request = makeBackendRequest("/api/v1/user/logout");
    request.setValue("Bearer " + token, "Authorization");
    foundation::URLSession::shared()
        .dataTask(
            std::move(request),
            [screen = sharedAs<MenuVC>()](std::optional<foundation::Data> data,
                                          std::shared_ptr<foundation::URLResponse> response,
                                          std::optional<foundation::Error> error) mutable {
                std::optional<int> statusCode;
                // Only an HTTP response carries a status. Any other kind leaves statusCode empty,
                // and the main-queue step then treats the answer as a refusal.
                if (auto http = std::dynamic_pointer_cast<foundation::HTTPURLResponse>(response)) {
                    statusCode = http->statusCode();
                }
                dispatch::MainQueue::shared().async(
                    [screen = std::move(screen), error = std::move(error), data = std::move(data),
                     statusCode] { screen->handleLogoutResponse(error, data, statusCode); });
            })
        ->resume();
}

void MenuVC::handleLogoutResponse(const std::optional<foundation::Error>& error,
                                  const std::optional<foundation::Data>& data,
                                  std::optional<int> statusCode) {
    // A transport failure is logged and shown with its own description; no body is looked at.
    if (error) {
        const std::string description = error->description();
        Console::print("Error: " + description);
        showLogoutErrorAlert(description);
        return;
    }
    // A missing body, or one that is not UTF-8, ends the step with no alert and no log line.
    if (!data) {
        return;
    }
    auto text = data->utf8String();
    if (!text) {
        return;
    }
    // A 401 says the session is over already, which is what signing out wants. Any other
    // refusal (a server error, say) may have left the session alive, so it is not reported
    // as a sign-out and leads nowhere.
    const bool signedOut =
        statusCode && ((*statusCode >= 200 && *statusCode < 300) || *statusCode == 401);
    // For example, 200 or 401 give the success alert, while 500 shows the body text as the error
    // message. In every case the body is logged after the alert is queued.
    if (signedOut) {
        showLogoutSuccessAlert("successfully logged out");
    } else {
        showLogoutErrorAlert(*text);
    }
    Console::print("Response: " + *text);
}

// This posts to the main queue again, so the alert comes up after the current step returns.
void MenuVC::showLogoutErrorAlert(const std::string& message) {
    dispatch::MainQueue::shared().async(
        [screen = sharedAs<MenuVC>(), message] { presentErrorAlert(*screen, message); });
}

void MenuVC::showLogoutSuccessAlert(const std::string& message) {
    dispatch::MainQueue::shared().async(
        [screen = sharedAs<MenuVC>(), message] { presentSignInAlert(screen, message); });
}

// Registers the class with a coder factory for the storyboard. The action's selector text must
// match the storyboard connection exactly.
foundation::ClassInfo MenuVC::describeClass() {
    return foundation::ClassBuilder<MenuVC>("MenuVC", "UIViewController")
        .withCoder([](foundation::Coder& c) { return makeWithCoder<MenuVC>(c); })
        .action("LogutPressed:", &MenuVC::LogutPressed)
        .build();
}
