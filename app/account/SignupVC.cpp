/*
 * Runs the sign-up screen. At load it styles the fields and chains them; on submit it checks the
 * four fields and sends a JSON registration request to "/register". The completion handler runs on
 * the URL session's queue, stores the device token of a 200 answer in user defaults under "token",
 * and posts one main-queue step per outcome. Those steps are static and take the screen weakly:
 * each first removes the loading overlay through uncovered, then acts only if the screen still
 * exists. A successful registration ends, from its alert's action, by presenting the sign-in
 * screen.
 */
#include "account/SignupVC.h"

#include "account/AccountAlerts.h"
#include "account/Backend.h"
#include "account/FieldText.h"
#include "account/LoginVC.h"
#include "account/SignUpError.h"
#include "dispatch/MainQueue.h"
#include "foundation/json/CodingError.h"
#include "foundation/json/JSONDecoder.h"
#include "foundation/json/JSONDictionary.h"
#include "foundation/json/JSONSerialization.h"
#include "foundation/net/URLSession.h"
#include "foundation/objects/ClassBuilder.h"
#include "foundation/objects/Console.h"
#include "foundation/storage/UserDefaults.h"
#include "foundation/text/String.h"
#include "shared_ui/Hairlines.h"
#include "shared_ui/LabelStyling.h"
#include "shared_ui/LoadingOverlay.h"
#include "shared_ui/TextFieldStyling.h"
#include "uikit/controllers/NavigationController.h"
#include "uikit/storyboards/Storyboard.h"

using foundation::Console;

namespace {

// Each of the three pieces given to setColoredText below is copied verbatim from this text, so a
// change here needs the same change there.
constexpr const char* consentText =
    "By signing up, you accept and agree to Fenwo\u2019s Disclaimer, Terms of Use, Acceptable "
    "Use, and Privacy Policy.";

// The device token of a 200 answer: a string "token" in a JSON object, else none.
std::optional<std::string> deviceTokenIn(const foundation::Data& data) {
    try {
        // Input that is not JSON throws and is caught below. A top-level value that is not an
        // object yields no dictionary, and so no token.
        if (auto json =
                foundation::JSONDictionary::from(foundation::JSONSerialization::jsonObject(data))) {
            return json->string("token");
        }
    } catch (const foundation::Error&) {
        // Not JSON: no token.
    }
    return std::nullopt;
}

}  // namespace

uikit::StatusBarStyle SignupVC::preferredStatusBarStyle() const {
    return uikit::StatusBarStyle::lightContent;
}

void SignupVC::viewDidLoad() {
    uikit::ViewController::viewDidLoad();
    if (auto header = topView.lock()) {
        addTopAndBottomBorder(*header, uikit::Color::gray(), 0.18);
    }
    // These are copies of the weak outlets; any field not loaded is skipped by every loop that
    // uses them.
    const std::weak_ptr<uikit::TextField> fields[] = {
        userNameTextField, emailTextField, passwordTextField, confirmedPasswordTextField};
    for (const auto& outlet : fields) {
        if (auto field = outlet.lock()) {
            setPlaceholderColor(*field, uikit::Color::gray());
        }
    }
    if (auto label = privacyPolicyLabel.lock()) {
        setColoredText(
            *label, consentText,
            {{"By signing up, you accept and agree to Fenwo\u2019s", uikit::Color::white()},
             {"Disclaimer, Terms of Use, Acceptable Use", uikit::Color::red()},
             {"and Privacy Policy", uikit::Color::white()}});
    }
    // The screen is every field's delegate, so the return key on any of them reaches shouldReturn.
    const std::shared_ptr<uikit::TextFieldDelegate> delegate = sharedAs<SignupVC>();
    for (const auto& outlet : fields) {
        if (auto field = outlet.lock()) {
            field->setDelegate(delegate);
        }
    }
    const std::pair<std::weak_ptr<uikit::TextField>, const char*> placeholders[] = {
        {userNameTextField, "Username"},
        {emailTextField, "Email"},
        {passwordTextField, "Password"},
        {confirmedPasswordTextField, "Confirm Password"},
    };
    for (const auto& [outlet, text] : placeholders) {
        if (auto field = outlet.lock()) {
            setRequiredPlaceholder(*field, text);
        }
    }
}

bool SignupVC::shouldReturn(uikit::TextField& field) {
    // Fields are matched by identity, comparing addresses, not by content.
    const auto is = [&field](const std::weak_ptr<uikit::TextField>& outlet) {
        return outlet.lock().get() == &field;
    };
    const auto focus = [](const std::weak_ptr<uikit::TextField>& outlet) {
        if (auto next = outlet.lock()) {
            next->becomeFirstResponder();
        }
    };
    // Return moves focus along username, email, password, confirm. On the confirm field it
    // dismisses the keyboard instead, and any other field gets no focus change.
    if (is(userNameTextField)) {
        focus(emailTextField);
    } else if (is(emailTextField)) {
        focus(passwordTextField);
    } else if (is(passwordTextField)) {
        focus(confirmedPasswordTextField);
    } else if (is(confirmedPasswordTextField)) {
        field.resignFirstResponder();
    }
    // Returning true lets the return key be handled in every case.
    return true;
}

bool SignupVC::validateSignupFields() {
    // Only the first problem, in on-screen order, is reported, so one alert appears at a time. For
    // example, with the username and password both empty, only "Please enter a username." is
    // shown.
    const char* problem = nullptr;
    if (fieldText(userNameTextField).empty()) {
        problem = "Please enter a username.";
    } else if (fieldText(emailTextField).empty()) {
        problem = "Please enter an email.";
    } else if (fieldText(passwordTextField).empty()) {
        problem = "Please enter a password.";
    } else if (fieldText(confirmedPasswordTextField).empty()) {
        problem = "Please confirm your password.";
    } else if (!foundation::String::canonicallyEqual(fieldText(passwordTextField),
                                                     fieldText(confirmedPasswordTextField))) {
        // The match check runs only once all four fields hold text, and it compares them with
        // foundation::String::canonicallyEqual, not byte by byte.
        problem = "Password and confirmed password do not match.";
    }
    if (problem) {
        presentErrorAlert(*this, problem);
        return false;
    }
    return true;
}

void SignupVC::signupPressed(const foundation::ObjectRef&) {
    performSignup();
}

void SignupVC::performSignup() {
    if (!validateSignupFields()) {
        return;
    }
    // The overlay is up from here on; every path of handleSignupResponse posts a step that removes
    // it.
    showLoader(*this);

    // The username text is sent twice, as "username" and as "name".
    const foundation::JSONValue body = {
        {"email", fieldText(emailTextField)},       {"username", fieldText(userNameTextField)},
        {"password", fieldText(passwordTextField)}, {"device_id", ""},
        {"name", fieldText(userNameTextField)},
    };
    foundation::URLRequest request = makeBackendJSONRequest("/register", body);

    // The request holds the screen weakly, so the screen can go away while the request is pending.
    WeakScreen screen = sharedAs<SignupVC>();
    foundation::URLSession::shared()
        .dataTask(std::move(request),
                  [screen](std::optional<foundation::Data> data,
                           std::shared_ptr<foundation::URLResponse> response,
                           std::optional<foundation::Error> error) {
                      handleSignupResponse(screen, std::move(data), std::move(response),
                                           std::move(error));
                  })
        ->resume();
}

void SignupVC::SigninBackPressed(const foundation::ObjectRef&) {
    if (auto navigation = navigationController()) {
        navigation->popViewController(true);
    }
}

// Runs on the URL session's queue. The screen is never locked here, so it cannot be released off
// the main thread.
void SignupVC::handleSignupResponse(const WeakScreen& screen, std::optional<foundation::Data> data,
                                    std::shared_ptr<foundation::URLResponse> response,
                                    std::optional<foundation::Error> error) {
    auto& mainQueue = dispatch::MainQueue::shared();
    // This only removes the overlay. It is used on the exits that show no alert.
    const auto removeOverlay = [&mainQueue, screen] {
        mainQueue.async([screen] { uncovered(screen); });
    };
    if (error) {
        mainQueue.async([screen, error = *error] { showSignupNetworkError(screen, error); });
        return;
    }
    auto http = std::dynamic_pointer_cast<foundation::HTTPURLResponse>(response);
    if (!http) {
        removeOverlay();
        return;
    }
    switch (http->statusCode()) {
        case 200:
            // A 200 answer with no body removes the overlay and shows nothing.
            if (!data) {
                removeOverlay();
                return;
            }
            // The token is written before the success step is posted, so it is stored before the
            // alert appears. A body without a string token still counts as success and stores
            // nothing.
            if (auto token = deviceTokenIn(*data)) {
                foundation::UserDefaults::standard().setObject(*token, "token");
            }
            mainQueue.async([screen] { showSignupSuccess(screen); });
            return;
        case 422:
            if (!data) {
                removeOverlay();
                return;
            }
            // A 422 body decodes to SignUpError and its message is shown. A body that fails to
            // decode is logged, and only the overlay is removed.
            try {
                auto refusal = foundation::JSONDecoder().decode<SignUpError>(*data);
                mainQueue.async([screen, message = refusal.message] {
                    showSignupErrorMessage(screen, message);
                });
            } catch (const foundation::CodingError& decodingError) {
                Console::print("Error decoding JSON response: " + decodingError.description());
                removeOverlay();
            }
            return;
        default:
            // The copied pointer keeps the response alive until the step logs its status, for
            // example 500.
            mainQueue.async([screen, http] { showSignupUnexpectedStatus(screen, *http); });
            return;
    }
}

// Locks the screen and removes its overlay. It returns null when the screen has gone, so the steps
// below then skip their alerts, though they still log.
std::shared_ptr<SignupVC> SignupVC::uncovered(const WeakScreen& screen) {
    auto shown = screen.lock();
    if (shown) {
        hideLoader(*shown);
    }
    return shown;
}

void SignupVC::showSignupNetworkError(const WeakScreen& screen, const foundation::Error& error) {
    if (auto shown = uncovered(screen)) {
        presentErrorAlert(*shown, "");
    }
    Console::print("Error", error.localizedDescription());
}

// The alert's action captures the weak screen, so the alert does not keep the screen alive;
// openLoginScreen locks it again.
void SignupVC::showSignupSuccess(const WeakScreen& screen) {
    if (auto shown = uncovered(screen)) {
        presentAccountAlert(*shown, "Success", "User Successfully Registered",
                            [screen](uikit::AlertAction&) { openLoginScreen(screen); });
    }
    Console::print("Success");
}

void SignupVC::showSignupErrorMessage(const WeakScreen& screen, const std::string& message) {
    if (auto shown = uncovered(screen)) {
        presentErrorAlert(*shown, message);
    }
}

void SignupVC::showSignupUnexpectedStatus(const WeakScreen& screen,
                                          const foundation::HTTPURLResponse& response) {
    if (auto shown = uncovered(screen)) {
        presentErrorAlert(*shown, "Unexpected response from the server");
    }
    Console::print("Unexpected response from the server. Status Code: " +
                   std::to_string(response.statusCode()));
}

void SignupVC::openLoginScreen(const WeakScreen& screen) {
    // The sign-in screen is made first. It is presented only if the storyboard entry really is a
    // LoginVC and this screen still exists.
    auto login = std::dynamic_pointer_cast<LoginVC>(
        uikit::Storyboard::named("Main")->instantiateViewController("LoginVC"));
    auto shown = screen.lock();
    if (login && shown) {
        // It is presented modally over this screen, not pushed onto the navigation stack.
        shown->present(login, true, nullptr);
    }
}

foundation::ClassInfo SignupVC::describeClass() {
    // The outlet and action names, including "SigninBackPressed:", must match the storyboard
    // connections exactly.
    return foundation::ClassBuilder<SignupVC>("SignupVC", "UIViewController")
        .withCoder([](foundation::Coder& coder) {
            return uikit::ViewController::makeWithCoder<SignupVC>(coder);
        })
        .outlet("userNameTextField", &SignupVC::userNameTextField)
        .outlet("emailTextField", &SignupVC::emailTextField)
        .outlet("passwordTextField", &SignupVC::passwordTextField)
        .outlet("confirmedPasswordTextField", &SignupVC::confirmedPasswordTextField)
        .outlet("privacyPolicyLabel", &SignupVC::privacyPolicyLabel)
        .outlet("topView", &SignupVC::topView)
        .action("signupPressed:", &SignupVC::signupPressed)
        .action("SigninBackPressed:", &SignupVC::SigninBackPressed)
        .build();
}
