/*
 * Checks the sign-in screen from the "Main" storyboard against a test backend that answers
 * "/user/login". Each `SignIn` loads a fresh screen and starts a console capture, types into the
 * fields, taps the sign-in button and waits on the run loop for the alert. Cases are judged by the
 * request body sent, the alert, the console lines, whether the overlay still covers the screen,
 * and the "access_token" value left in user defaults. Later tests cover what OK opens, saving the
 * token when the data directory cannot be used, and an answer that arrives after its screen has
 * been released.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "AccountTestSupport.h"
#include "MainTabBar.h"
#include "account/LoginVC.h"
#include "account/SendInstructionVC.h"
#include "account/SignupVC.h"
#include "app/support/AppEnvironment.h"
#include "dispatch/RunLoop.h"
#include "foundation/objects/Console.h"
#include "foundation/storage/FileLocations.h"
#include "foundation/storage/UserDefaults.h"
#include "foundation/text/AttributedString.h"
#include "platform/support/TestBackend.h"
#include "platform/support/ViewLookup.h"
#include "uikit/controllers/NavigationController.h"
#include "uikit/controls/Button.h"
#include "uikit/storyboards/Storyboard.h"

namespace {

using accounttest::expectAlert;
using accounttest::isCovered;
using accounttest::settle;
using foundation::JSONValue;
using foundation::UserDefaults;
using testsupport::AppEnvironment;
using testsupport::BackendResponse;
using testsupport::TestBackend;
using Lines = std::vector<std::string>;

// One sign-in screen from the storyboard, with the console recorded from the time it loaded.
struct SignIn {
    // Loaded by storyboard identifier before the capture starts, because members are built in
    // declaration order.
    std::shared_ptr<LoginVC> screen = AppEnvironment::loadScreen<LoginVC>("LoginVC");
    foundation::Console::Capture console;

    void type(const std::string& email, const std::string& password) const {
        // typeText goes through the fields' editing path rather than setting text directly.
        screen->emailTextField.lock()->typeText(email);
        screen->passwordTextField.lock()->typeText(password);
    }
    void tap() const {
        // The tap must report success; otherwise the failure shows here rather than later as a
        // missing alert.
        ASSERT_TRUE(testsupport::findView<uikit::Button>(screen->view(), "login.signIn")->tap());
    }
    std::shared_ptr<uikit::AlertController> alert() const {
        return testsupport::presentedAlert(*screen);
    }
    // The alert of the answer; fails the test when none comes.
    std::shared_ptr<uikit::AlertController> waitForAlert() const {
        // runUntilAlert turns the run loop until an alert appears or the wait gives up. After a
        // failed wait this returns whatever is presented, which may be null.
        EXPECT_TRUE(accounttest::runUntilAlert(*screen)) << "no alert came";
        return alert();
    }
};

std::optional<std::string> storedAccessToken() {
    // Returns nullopt when the key is missing, which is how a test tells "never stored" from an
    // empty token.
    return UserDefaults::standard().stringForKey("access_token");
}

TEST(LoginVCTest, TheStoryboardSceneComesWithItsFieldsAndButtonsConnected) {
    AppEnvironment environment;
    auto screen = AppEnvironment::loadScreen<LoginVC>("LoginVC");
    ASSERT_NE(screen, nullptr);
    auto email = screen->emailTextField.lock();
    auto password = screen->passwordTextField.lock();
    ASSERT_NE(email, nullptr);
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(email->accessibilityIdentifier(), "login.email");
    EXPECT_EQ(password->accessibilityIdentifier(), "login.password");
    EXPECT_TRUE(password->isSecureTextEntry());
    EXPECT_EQ(screen->preferredStatusBarStyle(), uikit::StatusBarStyle::lightContent);

    // The storyboard's placeholders, redrawn in gray.
    const foundation::AttributedString::Attributes gray = {
        {foundation::AttributedString::foregroundColorAttributeName,
         uikit::Color::gray().cgColor()}};
    EXPECT_EQ(email->attributedPlaceholder(), foundation::AttributedString("Email", gray));
    EXPECT_EQ(password->attributedPlaceholder(), foundation::AttributedString("Password", gray));

    // All three buttons are looked up by accessibility identifier, which the other tests rely on.
    for (const char* identifier : {"login.signIn", "login.forgot", "login.signUp"}) {
        SCOPED_TRACE(identifier);
        EXPECT_NE(testsupport::findView<uikit::Button>(screen->view(), identifier), nullptr);
    }
    // These checks look up the actions by selector, as the storyboard's connections do.
    EXPECT_TRUE(screen->respondsToSelector("loginButtonPressed:"));
    EXPECT_TRUE(screen->respondsToSelector("forgotPasswordButtonPressed:"));
}

TEST(LoginVCTest, TheStoryboardMovesToSignUpAndForgotPassword) {
    AppEnvironment environment;
    auto navigation = std::dynamic_pointer_cast<uikit::NavigationController>(
        uikit::Storyboard::named("Main")->instantiateInitialViewController());
    ASSERT_NE(navigation, nullptr);
    auto login = std::dynamic_pointer_cast<LoginVC>(navigation->topViewController());
    ASSERT_NE(login, nullptr);

    // The sign-up button pushes its screen onto the navigation stack, and the pop returns the
    // stack to the sign-in screen alone.
    testsupport::findView<uikit::Button>(login->view(), "login.signUp")->tap();
    EXPECT_NE(std::dynamic_pointer_cast<SignupVC>(navigation->topViewController()), nullptr);
    navigation->popViewController(false);

    // The button's own action does nothing; the storyboard presents the screen as a page sheet
    // (which has no back button, so a drag down is the way back) over the sign-in screen.
    testsupport::findView<uikit::Button>(login->view(), "login.forgot")->tap();
    // The count is still 1, so the forgot-password screen was presented rather than pushed.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    auto forgot = std::dynamic_pointer_cast<SendInstructionVC>(login->presentedViewController());
    ASSERT_NE(forgot, nullptr);
    EXPECT_EQ(forgot->view()->accessibilityIdentifier(), "forgot.view");
    EXPECT_EQ(forgot->modalPresentationStyle(), uikit::ModalPresentationStyle::pageSheet);
    login->dismiss(false, nullptr);
}

TEST(LoginVCTest, AnEmptyFieldStopsTheSignInWithAnAlert) {
    struct Case {
        const char* email;
        const char* password;
        const char* message;
    };
    // The email is checked before the password, so two empty fields give the email message.
    const Case cases[] = {
        {"", "", "Please enter your email"},
        {"", "secret", "Please enter your email"},
        {"ann@example.com", "", "Please enter your password"},
    };
    AppEnvironment environment;
    TestBackend backend;
    backend.respond("/user/login", BackendResponse(200, R"({"status":true,"access_token":"a"})"));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.email << "\" / \"" << c.password << '"');
        SignIn signIn;
        signIn.type(c.email, c.password);
        signIn.tap();

        expectAlert(signIn.alert(), "Error", c.message);
        EXPECT_FALSE(isCovered(*signIn.screen)) << "no overlay";
        // No console line also means the device-token line was never written, which happens only
        // once a request is being built.
        EXPECT_TRUE(signIn.console.lines().empty()) << "no request was built";
        EXPECT_EQ(signIn.screen->emailTextField.lock()->text(), c.email);
        EXPECT_EQ(signIn.screen->passwordTextField.lock()->text(), c.password);
    }
    // Across all three cases the backend received nothing.
    EXPECT_TRUE(backend.requests().empty());
}

TEST(LoginVCTest, SendsTheFieldsAsTypedWithTheStoredDeviceToken) {
    struct Case {
        const char* name;
        std::optional<JSONValue> storedToken;
        const char* email;
        const char* password;
        JSONValue deviceId;
        const char* consoleLine;
    };
    // The "token" default becomes "device_id" as it is stored. When it is absent an empty string
    // is sent, and a stored number stays a number. Email and password go exactly as typed, blanks
    // included, and no address format is checked.
    const Case cases[] = {
        {"no sign-up on this device", std::nullopt, "ann@example.com", "secret", "",
         "deviceToken is =  "},
        {"a stored token", "device-7", "ann@example.com", "secret", "device-7",
         "deviceToken is =  device-7"},
        {"blanks and a malformed address, untrimmed", "device-7", " not an address ", "   ",
         "device-7", "deviceToken is =  device-7"},
        {"a token stored as a number goes as one", JSONValue(42), "ann@example.com", "secret",
         JSONValue(42), "deviceToken is =  42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppEnvironment environment;
        if (c.storedToken) {
            // Each case has its own environment, so a token stored here does not carry into the
            // next case.
            UserDefaults::standard().setObject(*c.storedToken, "token");
        }
        TestBackend backend;
        // A 401 ends the sign-in with an alert, so the request can be checked without a success.
        backend.respond("/user/login", BackendResponse(401));
        SignIn signIn;
        signIn.type(c.email, c.password);
        signIn.tap();
        // The overlay is checked straight after the tap, before any run-loop turn, so it goes up
        // in the tap itself.
        EXPECT_TRUE(isCovered(*signIn.screen)) << "the overlay covers the screen at once";
        signIn.waitForAlert();

        const auto requests = backend.requests();
        ASSERT_EQ(requests.size(), 1u);
        const auto& request = requests[0];
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, "/user/login");
        EXPECT_EQ(request.header("Content-Type"), "application/json");
        EXPECT_EQ(request.json(), (JSONValue{{"email/username", c.email},
                                             {"password", c.password},
                                             {"device_id", c.deviceId}}));
        // The line has two spaces after "=", so an absent token leaves "deviceToken is =  " with
        // nothing after it.
        EXPECT_EQ(signIn.console.lines(), Lines{c.consoleLine});
    }
}

TEST(LoginVCTest, EachAnswerEndsInItsAlertAndConsoleLines) {
    struct Case {
        const char* name;
        BackendResponse response;
        const char* title;
        const char* message;
        // After the "deviceToken is = " line.
        Lines console;
        // "earlier" is the value stored before the sign-in.
        const char* accessToken;
    };
    // 5 × 1024 × 1024 = 5,242,880 bytes of padding, to check that a large answer is still read
    // whole.
    const std::string padding(5 * 1024 * 1024, 'x');
    // Success needs status 200, a boolean true "status" and a string "access_token", and an empty
    // string still counts. A body that is not a JSON object logs "[:]", and so does one holding
    // 1e400, which is outside double range. A 401 writes no line and a 404 has its own message.
    // Any other status, redirects included, gives "Unexpected response" with its code.
    const Case cases[] = {
        {"200, status true and a token",
         BackendResponse(200, R"({"status":true,"access_token":"access-1"})"),
         "Success",
         "User Successfully login",
         {"Success", "accessToken = <redacted, 8 characters>"},
         "access-1"},
        {"200, an empty token is still a token",
         BackendResponse(200, R"({"status":true,"access_token":""})"),
         "Success",
         "User Successfully login",
         {"Success", "accessToken = <redacted, 0 characters>"},
         ""},
        {"200, a 5 MB answer",
         BackendResponse(200,
                         R"({"status":true,"access_token":"big","padding":")" + padding + "\"}"),
         "Success",
         "User Successfully login",
         {"Success", "accessToken = <redacted, 3 characters>"},
         "big"},
        {"200, status false",
         BackendResponse(200, R"({"status":false,"access_token":"access-1"})"),
         "Error",
         "Invalid credentials",
         {R"(Invalid credentials. Response JSON: ["access_token": "access-1", "status": false])"},
         "earlier"},
        {"200, status as the string \"true\"",
         BackendResponse(200, R"({"status":"true","access_token":"access-1"})"),
         "Error",
         "Invalid credentials",
         {R"(Invalid credentials. Response JSON: ["access_token": "access-1", "status": "true"])"},
         "earlier"},
        {"200, no token",
         BackendResponse(200, R"({"status":true})"),
         "Error",
         "Invalid credentials",
         {R"(Invalid credentials. Response JSON: ["status": true])"},
         "earlier"},
        {"200, a numeric token",
         BackendResponse(200, R"({"status":true,"access_token":7})"),
         "Error",
         "Invalid credentials",
         {R"(Invalid credentials. Response JSON: ["access_token": 7, "status": true])"},
         "earlier"},
        {"200, not JSON",
         BackendResponse(200, "<html>maintenance</html>"),
         "Error",
         "Invalid credentials",
         {"Invalid credentials. Response JSON: [:]"},
         "earlier"},
        {"200, a number beyond double range",
         BackendResponse(200, R"({"status":true,"access_token":"t","n":1e400})"),
         "Error",
         "Invalid credentials",
         {"Invalid credentials. Response JSON: [:]"},
         "earlier"},
        {"200, not UTF-8",
         BackendResponse(200, "{\"status\":true,\"access_token\":\"\xff\xfe\"}"),
         "Error",
         "Invalid credentials",
         {"Invalid credentials. Response JSON: [:]"},
         "earlier"},
        {"200, an empty body",
         BackendResponse(200, ""),
         "Error",
         "Invalid credentials",
         {"Invalid credentials. Response JSON: [:]"},
         "earlier"},
        {"200, an array",
         BackendResponse(200, R"([{"status":true,"access_token":"access-1"}])"),
         "Error",
         "Invalid credentials",
         {"Invalid credentials. Response JSON: [:]"},
         "earlier"},
        {"401",
         BackendResponse(401, R"({"message":"no"})"),
         "Error",
         "Invalid credentials",
         {},
         "earlier"},
        {"404", BackendResponse(404), "Error", "Resource not found", {}, "earlier"},
        {"201 is not 200",
         BackendResponse(201, R"({"status":true,"access_token":"access-1"})"),
         "Error",
         "Unexpected response from the server",
         {"Unexpected response from the server. Status Code: 201"},
         "earlier"},
        {"204",
         BackendResponse(204),
         "Error",
         "Unexpected response from the server",
         {"Unexpected response from the server. Status Code: 204"},
         "earlier"},
        {"a redirect to another host is not followed",
         BackendResponse(307).withHeader("Location", "https://other.fenwo.example/user/login"),
         "Error",
         "Unexpected response from the server",
         {"Unexpected response from the server. Status Code: 307"},
         "earlier"},
        {"500",
         BackendResponse(500, "oops"),
         "Error",
         "Unexpected response from the server",
         {"Unexpected response from the server. Status Code: 500"},
         "earlier"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppEnvironment environment;
        // Seeding "earlier" shows whether the answer overwrote the stored token or left it alone.
        UserDefaults::standard().setObject("earlier", "access_token");
        TestBackend backend;
        backend.respond("/user/login", c.response);
        SignIn signIn;
        signIn.type("ann@example.com", "secret");
        signIn.tap();

        expectAlert(signIn.waitForAlert(), c.title, c.message);
        // Lets the work left after the alert run, so the overlay check sees its final state.
        settle();
        EXPECT_FALSE(isCovered(*signIn.screen));
        // No device token is stored in these cases, so each run starts with the empty device-token
        // line.
        Lines expected{"deviceToken is =  "};
        expected.insert(expected.end(), c.console.begin(), c.console.end());
        EXPECT_EQ(signIn.console.lines(), expected);
        EXPECT_EQ(storedAccessToken(), c.accessToken);
        EXPECT_EQ(signIn.screen->emailTextField.lock()->text(), "ann@example.com");
        // One request per tap, so a failed answer is not retried.
        EXPECT_EQ(backend.requests().size(), 1u);
    }
}

// A rejected sign-in is never reported as a success, not even on the console.
TEST(LoginVCTest, ARejectedSignInWritesNoSuccessLine) {
    AppEnvironment environment;
    TestBackend backend;
    backend.respond("/user/login", BackendResponse(200, R"({"status":false})"));
    SignIn signIn;
    signIn.type("ann@example.com", "wrong");
    signIn.tap();
    expectAlert(signIn.waitForAlert(), "Error", "Invalid credentials");
    settle();
    // A status of false gives the error alert, and the check is that no "Success" line appears
    // either.
    EXPECT_FALSE(signIn.console.contains("Success"));
}

TEST(LoginVCTest, TransportFaultsGiveAnErrorAlertWithAnEmptyMessage) {
    using accounttest::TransportFault;
    // Each fault replaces the network for "/user/login", so no HTTP answer ever comes.
    for (auto fault : accounttest::transportFaults) {
        SCOPED_TRACE(accounttest::describe(fault));
        AppEnvironment environment;
        UserDefaults::standard().setObject("earlier", "access_token");
        accounttest::FaultyNetwork network(fault, "/user/login");
        SignIn signIn;
        signIn.type("ann@example.com", "secret");
        signIn.tap();

        expectAlert(signIn.waitForAlert(), "Error", "");
        settle();
        EXPECT_FALSE(isCovered(*signIn.screen));
        EXPECT_EQ(signIn.console.lines(),
                  (Lines{"deviceToken is =  ", "Error " + accounttest::describe(fault)}));
        EXPECT_EQ(storedAccessToken(), "earlier");
        if (fault == TransportFault::certificateForAnotherHost) {
            EXPECT_EQ(network.requestsReceived(), 0u) << "nothing reaches a host that fails TLS";
        }
    }
}

TEST(LoginVCTest, ASuccessStoresTheTokenForTheNextLaunchAndOKOpensTheTabBarFullScreen) {
    AppEnvironment environment;
    TestBackend backend;
    backend.respond("/user/login",
                    BackendResponse(200, R"({"status":true,"access_token":"access-9"})"));
    SignIn signIn;
    signIn.type("ann@example.com", "secret");
    signIn.tap();
    auto alert = signIn.waitForAlert();
    expectAlert(alert, "Success", "User Successfully login");

    // A separate UserDefaults opened on the same data directory reads the token, so it was written
    // to disk and not only kept in memory.
    EXPECT_EQ(UserDefaults(environment.dataDirectory()).stringForKey("access_token"), "access-9")
        << "a new launch reads the token back";
    // The success alert is the only thing presented, and the tab bar waits for OK.
    EXPECT_EQ(signIn.screen->presentedViewController(), alert) << "nothing opens before OK";

    ASSERT_TRUE(alert->chooseAction("OK"));
    auto tabBar = std::dynamic_pointer_cast<MainTabBar>(signIn.screen->presentedViewController());
    ASSERT_NE(tabBar, nullptr);
    EXPECT_EQ(tabBar->modalPresentationStyle(), uikit::ModalPresentationStyle::fullScreen);
    EXPECT_EQ(tabBar->presentingViewController(), signIn.screen) << "sign-in stays beneath";
}

// With no usable data directory (here a file stands where it would be) the sign-in still
// goes through: the token lives in memory for the process, and the console says once that
// it could not be saved.
TEST(LoginVCTest, ASignInWithoutAUsableDataDirectoryKeepsTheTokenInMemory) {
    AppEnvironment environment;
    // A plain file is made, and the data directory is then set beneath it, so that directory can
    // never be created.
    const auto blocked = environment.dataDirectory() / "file";
    std::ofstream(blocked) << "in the way";
    foundation::FileLocations::setDataDirectory(blocked / "fenwo");
    // The standard defaults are reopened at the blocked location so the sign-in's save fails.
    UserDefaults::standard().open(foundation::FileLocations::dataDirectory());
    TestBackend backend;
    backend.respond("/user/login",
                    BackendResponse(200, R"({"status":true,"access_token":"access-9"})"));
    SignIn signIn;
    signIn.type("ann@example.com", "secret");
    signIn.tap();

    expectAlert(signIn.waitForAlert(), "Success", "User Successfully login");
    EXPECT_EQ(storedAccessToken(), "access-9");
    const Lines lines = signIn.console.lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "deviceToken is =  ");
    EXPECT_EQ(lines[1], "Success");
    // rfind with position 0 checks for a prefix. The failure line falls between "Success" and the
    // token line, so the save was tried between writing those two lines.
    EXPECT_EQ(lines[2].rfind("The user defaults could not be saved to ", 0), 0u) << lines[2];
    EXPECT_EQ(lines[3], "accessToken = <redacted, 8 characters>");
}

TEST(LoginVCTest, AScreenReleasedBeforeTheAnswerIgnoresIt) {
    AppEnvironment environment;
    TestBackend backend;
    // Both requests are held until both have arrived, then answered together.
    backend.respond("/user/login",
                    BackendResponse(200, R"({"status":true,"access_token":"access-1"})")
                        .answeringWhenArrived(2));
    std::weak_ptr<LoginVC> released;
    {
        SignIn gone;
        gone.type("gone@example.com", "secret");
        gone.tap();
        ASSERT_TRUE(backend.waitForRequests(1));
        // Only a weak pointer is kept, so leaving the block drops the test's last strong
        // reference.
        released = gone.screen;
    }
    // An expired pointer shows that the pending request did not hold the screen.
    EXPECT_TRUE(released.expired()) << "nothing but the test held the screen";

    // A second screen's answer comes with the first's.
    SignIn kept;
    kept.type("kept@example.com", "secret");
    kept.tap();
    expectAlert(kept.waitForAlert(), "Success", "User Successfully login");
    // The condition never becomes true, so this turns the run loop for the full 300 ms. That gives
    // the released screen's answer time to arrive while `kept`'s capture is recording.
    dispatch::RunLoop::runUntil([] { return false; }, std::chrono::milliseconds(300));
    settle();

    // The lines are only those of the kept screen, so the answer to the released screen was
    // dropped without output.
    EXPECT_EQ(kept.console.lines(),
              (Lines{"deviceToken is =  ", "Success", "accessToken = <redacted, 8 characters>"}))
        << "the released screen's answer wrote nothing";
    EXPECT_EQ(backend.requests().size(), 2u);
}

}  // namespace
