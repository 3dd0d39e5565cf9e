/*
 * Checks how the password-reset screen sends its request to the reset path and reports the answer,
 * using a test backend that records each request and returns a scripted response. Each test fills
 * the email, new-password and six code boxes, taps the reset button, and then waits on the backend
 * for the request, or on the run loop for an alert or for the request to release the screen.
 * Answers are judged by the alert that appears (title, message, action titles) and by the lines
 * captured from the console. Later tests choose an alert action and check what the screen presents
 * or keeps afterwards.
 */
#include <gtest/gtest.h>

#include "AccountTestSupport.h"
#include "account/CreateNewPasswordVC.h"
#include "app/support/AppEnvironment.h"
#include "dispatch/RunLoop.h"
#include "foundation/json/JSONSerialization.h"
#include "foundation/objects/Console.h"
#include "platform/support/TestBackend.h"
#include "platform/support/ViewLookup.h"
#include "uikit/controls/Button.h"

namespace {

using accounttest::actionTitles;
using accounttest::runUntilAlert;
using accounttest::runUntilOnlyCallerHolds;
using foundation::Console;
using testsupport::BackendResponse;
using testsupport::presentedAlert;

constexpr const char* path = "/reset-password";

// The base fixture is built with the storyboard scene name "resetPassword" and provides what these
// tests use: `backend`, a loaded `screen`, and `loadScreen()` for a fresh one.
class CreateNewPasswordVCRequestTest : public accounttest::BackendSceneTest<CreateNewPasswordVC> {
  protected:
    CreateNewPasswordVCRequestTest() : BackendSceneTest("resetPassword") {}

    // The email and password go in with setText, but the code is typed one character per box so
    // each box runs its editing path. `code` must be no longer than `otpTextFields`, because it
    // indexes the boxes directly.
    static void fill(CreateNewPasswordVC& reset, const std::string& email,
                     const std::string& password, const std::string& code) {
        reset.emailTextField.lock()->setText(email);
        reset.confirmPasswordTextField.lock()->setText(password);
        for (std::size_t i = 0; i < code.size(); ++i) {
            reset.otpTextFields[i]->typeText(code.substr(i, 1));
        }
    }
    static void tapReset(CreateNewPasswordVC& reset) {
        // The button is found by its accessibility identifier, so the tap goes through the
        // button's wired action and not through a direct method call.
        testsupport::findView<uikit::Button>(reset.view(), "reset.reset")->tap();
    }
};

TEST_F(CreateNewPasswordVCRequestTest, SendsTheThreeFieldsPrettyPrinted) {
    backend.respond(path, BackendResponse(200, R"({"message":"Password changed"})"));
    // The leading space in the email is deliberate; the JSON check below shows it is sent
    // untrimmed.
    fill(*screen, " ann@example.com", "n3w pass", "123456");
    tapReset(*screen);
    ASSERT_TRUE(backend.waitForRequests(1));
    const auto request = backend.requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, path);
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    EXPECT_FALSE(request.header("Authorization").has_value());
    // This matches the raw text, not the parsed JSON, so it pins the pretty-printed form: a
    // newline, two spaces of indent and " : " between key and value.
    EXPECT_NE(request.body.find("\n  \"otp\" : \"123456\""), std::string::npos) << request.body;
    EXPECT_EQ(request.json(),
              foundation::JSONValue(
                  {{"email", " ann@example.com"}, {"password", "n3w pass"}, {"otp", "123456"}}));
    // Waiting for the alert lets the answer be handled before the fixture is torn down.
    ASSERT_TRUE(runUntilAlert(*screen));
}

TEST_F(CreateNewPasswordVCRequestTest, EmptyFieldsAreSentAsEmptyStrings) {
    backend.respond(path, BackendResponse(422, R"({"message":"The email field is required."})"));
    // Nothing is filled, so all three keys still go, each as an empty string. The 422 answer
    // carries a message, so it still ends in an alert.
    tapReset(*screen);
    ASSERT_TRUE(backend.waitForRequests(1));
    EXPECT_EQ(backend.requests()[0].json(),
              foundation::JSONValue({{"email", ""}, {"password", ""}, {"otp", ""}}));
    ASSERT_TRUE(runUntilAlert(*screen));
}

TEST_F(CreateNewPasswordVCRequestTest, EachAnswerIsReportedByWhatItHolds) {
    struct Case {
        int status;
        std::string body;
        std::string contentType;
        // The alert shown, if any: its title and message.
        std::optional<std::pair<std::string, std::string>> alert;
        std::vector<std::string> console;
    };
    // Builds the expected console line by running the same JSON parser on the same text, so the
    // test does not hard-code the parser's wording.
    const auto parseError = [](const std::string& body) {
        try {
            foundation::JSONSerialization::jsonObject(foundation::Data(body));
        } catch (const foundation::Error& error) {
            return "Error: " + error.localizedDescription();
        }
        return std::string("(parsed)");
    };
    // Each row is status, body, Content-Type, the expected alert and the expected console lines. A
    // 2xx answer with a string "message" gives "Success" and any other status with one gives
    // "Error". A missing or non-string message gives neither an alert nor a line. A non-object
    // JSON body is echoed after "Response: ", and a body that does not parse logs the parser's
    // error.
    const std::vector<Case> cases = {
        {200,
         R"({"message":"Password changed"})",
         "application/json",
         std::pair<std::string, std::string>{"Success", "Password changed"},
         {"Message: Password changed"}},
        {201,
         R"({"message":"Done","status":true})",
         "application/json",
         std::pair<std::string, std::string>{"Success", "Done"},
         {"Message: Done"}},
        // A rejection carries a message too, and is not reported as a success.
        {400,
         R"({"message":"Invalid OTP"})",
         "application/json",
         std::pair<std::string, std::string>{"Error", "Invalid OTP"},
         {"Message: Invalid OTP"}},
        {500,
         R"({"message":"Server error"})",
         "application/json",
         std::pair<std::string, std::string>{"Error", "Server error"},
         {"Message: Server error"}},
        {200, R"({"status":true})", "application/json", std::nullopt, {}},
        {200, R"({"message":42})", "application/json", std::nullopt, {}},
        {200, R"(["reset",1])", "application/json", std::nullopt, {R"(Response: ["reset",1])"}},
        {200, "", "application/json", std::nullopt, {parseError("")}},
        {502,
         "<html><body>Bad Gateway</body></html>",
         "text/html",
         std::nullopt,
         {parseError("<html>")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
        backend.respond(
            path, BackendResponse(c.status, c.body).withHeader("Content-Type", c.contentType));
        // Each case needs a fresh screen, because a screen that still shows an earlier alert could
        // not present the next one.
        auto reset = loadScreen();
        fill(*reset, "ann@example.com", "secret", "123456");
        // The capture starts after fill, so only lines written by the request and its answer are
        // compared.
        Console::Capture console;
        tapReset(*reset);
        if (c.alert) {
            ASSERT_TRUE(runUntilAlert(*reset));
            auto alert = presentedAlert(*reset);
            EXPECT_EQ(alert->alertTitle(), c.alert->first);
            EXPECT_EQ(alert->message(), c.alert->second);
            // A success alert has two actions, "cancell" and then "OK", while an error alert has
            // "OK" alone. The order is checked as well as the names.
            const std::vector<std::string> expected =
                c.alert->first == "Success" ? std::vector<std::string>{"cancell", "OK"}
                                            : std::vector<std::string>{"OK"};
            EXPECT_EQ(actionTitles(*alert), expected);
            // Dismissing clears the presented alert before the loop moves on to the next case.
            reset->dismiss(false, nullptr);
        } else {
            // With no alert to wait for, the case treats the request as finished once nothing but
            // this test holds the screen.
            ASSERT_TRUE(runUntilOnlyCallerHolds(reset));
            EXPECT_EQ(presentedAlert(*reset), nullptr);
        }
        EXPECT_EQ(console.lines(), c.console);
    }
}

TEST_F(CreateNewPasswordVCRequestTest, ATransportErrorOnlyWritesItsDescription) {
    // The connection is dropped part way through the answer, so the client sees a transport error
    // and no HTTP response.
    backend.respond(path,
                    BackendResponse(200, R"({"message":"Password changed"})").droppingAfter(4));
    Console::Capture console;
    tapReset(*screen);
    ASSERT_TRUE(runUntilOnlyCallerHolds(screen));
    EXPECT_EQ(presentedAlert(*screen), nullptr);
    // A transport error writes only its description, with no alert and no "Message:" line.
    EXPECT_EQ(console.lines(), std::vector<std::string>{"Error: The network connection was lost."});
}

TEST_F(CreateNewPasswordVCRequestTest, OKOfTheSuccessAlertOpensSignInFullScreen) {
    backend.respond(path, BackendResponse(200, R"({"message":"Password changed"})"));
    fill(*screen, "ann@example.com", "secret", "123456");
    tapReset(*screen);
    ASSERT_TRUE(runUntilAlert(*screen));
    ASSERT_TRUE(presentedAlert(*screen)->chooseAction("OK"));
    // The sign-in screen is presented on top of the reset screen, which stays in the hierarchy
    // rather than being replaced.
    auto signIn = screen->presentedViewController();
    ASSERT_NE(signIn, nullptr);
    EXPECT_EQ(signIn->view()->accessibilityIdentifier(), "login.view");
    EXPECT_EQ(signIn->modalPresentationStyle(), uikit::ModalPresentationStyle::fullScreen);
    EXPECT_EQ(signIn->presentingViewController(), screen) << "the reset screen stays beneath";
}

TEST_F(CreateNewPasswordVCRequestTest, CancellLeavesTheScreenAsItWas) {
    backend.respond(path, BackendResponse(200, R"({"message":"Password changed"})"));
    fill(*screen, "ann@example.com", "secret", "123456");
    tapReset(*screen);
    ASSERT_TRUE(runUntilAlert(*screen));
    // "cancell" is the success alert's first action, and choosing it only dismisses the alert.
    ASSERT_TRUE(presentedAlert(*screen)->chooseAction("cancell"));
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    EXPECT_EQ(screen->emailTextField.lock()->text(), "ann@example.com");
    EXPECT_EQ(screen->confirmPasswordTextField.lock()->text(), "secret");
    EXPECT_EQ(screen->enteredOTP(), "123456");
    // A count of 1 means no pending request, alert or presented screen still holds the reset
    // screen.
    EXPECT_EQ(screen.use_count(), 1) << "nothing holds the screen any more";
}

TEST_F(CreateNewPasswordVCRequestTest, OKOfARejectionOnlyClosesIt) {
    backend.respond(path, BackendResponse(400, R"({"message":"Invalid OTP"})"));
    fill(*screen, "ann@example.com", "secret", "999999");
    tapReset(*screen);
    ASSERT_TRUE(runUntilAlert(*screen));
    ASSERT_TRUE(presentedAlert(*screen)->chooseAction("OK"));
    EXPECT_EQ(screen->presentedViewController(), nullptr) << "no sign-in screen";
    // The code is kept after a rejection, so the person can correct it without typing it again.
    EXPECT_EQ(screen->enteredOTP(), "999999");
}

TEST_F(CreateNewPasswordVCRequestTest, TwoTapsSendTwoRequestsEachHandled) {
    backend.respond(path, BackendResponse(200, R"({"message":"Password changed"})"));
    fill(*screen, "ann@example.com", "secret", "123456");
    Console::Capture console;
    tapReset(*screen);
    // No guard stops a second tap while the first request is in flight, so two requests go out.
    tapReset(*screen);
    ASSERT_TRUE(backend.waitForRequests(2));
    ASSERT_TRUE(dispatch::RunLoop::runUntil(
        [&] { return console.count("Message: Password changed") == 2; }));
    ASSERT_TRUE(runUntilAlert(*screen));
    EXPECT_EQ(backend.requests().size(), 2u);
    // The second alert is tried in a later turn and cannot show over the first.
    ASSERT_TRUE(accounttest::runUntilLineStarting(console, "Attempt to present"));
}

TEST_F(CreateNewPasswordVCRequestTest, AFieldThatCannotBeSerialisedStopsTheRequest) {
    backend.respond(path, BackendResponse(200, R"({"message":"Password changed"})"));
    // "\xff" on its own is not valid UTF-8, so the JSON body for this email cannot be written.
    fill(*screen, "ann\xff@example.com", "secret", "123456");
    Console::Capture console;
    tapReset(*screen);
    // The line is checked straight after the tap, with no run-loop turn, so the failure is
    // reported in the tap itself and no request is started.
    EXPECT_EQ(console.lines(),
              std::vector<std::string>{
                  "Error: The data couldn\u2019t be written because it isn\u2019t in the correct "
                  "format."});
    EXPECT_EQ(screen.use_count(), 1) << "no request holds the screen";

    // The code is now empty, so this request sends an empty "otp".
    fill(*screen, "ann@example.com", "secret", "");
    tapReset(*screen);
    ASSERT_TRUE(runUntilAlert(*screen));
    // Only the second tap reached the backend, which shows the failed attempt sent nothing.
    EXPECT_EQ(backend.requests().size(), 1u);
}

}  // namespace
