/*
 * Tests the forgot-password screen, which posts the typed address as a compact JSON body to the
 * forgot-password path. While the request runs an overlay covers the screen; each outcome removes
 * it and shows an alert picked by the status code, the transport error or a local check. An empty
 * field is refused at once without a request, an address the encoder refuses is reported in a
 * later turn, and OK on the success alert presents a fresh check-your-email screen. The last tests
 * cover two taps in a row and a screen released before its answer arrives.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>

#include "AccountTestSupport.h"
#include "account/CreateNewPasswordVC.h"
#include "account/SendEmailVC.h"
#include "account/SendInstructionVC.h"
#include "app/support/AppEnvironment.h"
#include "dispatch/RunLoop.h"
#include "foundation/net/URLSession.h"
#include "foundation/objects/Console.h"
#include "platform/support/TestBackend.h"
#include "platform/support/ViewLookup.h"
#include "uikit/controls/Button.h"

namespace {

using accounttest::actionTitles;
using accounttest::expectAlert;
using accounttest::isCovered;
using accounttest::runUntilAlert;
using foundation::Console;
using testsupport::BackendResponse;
using testsupport::presentedAlert;
using testsupport::TestBackend;

constexpr const char* path = "/forgot-password";
// The two alert texts shared by several cases below.
constexpr const char* sentMessage = "Password reset instructions have been sent to your email.";
constexpr const char* unexpectedMessage = "Unexpected response from the server. Please try again.";

class SendInstructionVCTest : public accounttest::BackendSceneTest<SendInstructionVC> {
  protected:
    // "forgotPassword" is the scene the fixture loads.
    SendInstructionVCTest() : BackendSceneTest("forgotPassword") {}

    // Sets the field's text directly, then taps the send button found by its accessibility
    // identifier.
    static void send(SendInstructionVC& forgot, const std::string& email) {
        forgot.emailTextField.lock()->setText(email);
        testsupport::findView<uikit::Button>(forgot.view(), "forgot.send")->tap();
    }
};

TEST_F(SendInstructionVCTest, LoadsWithAGrayPlaceholderAndHeaderHairlines) {
    EXPECT_EQ(screen->preferredStatusBarStyle(), uikit::StatusBarStyle::lightContent);
    const auto& placeholder = screen->emailTextField.lock()->attributedPlaceholder();
    ASSERT_TRUE(placeholder.has_value());
    EXPECT_EQ(placeholder->string(), "Email");
    // The placeholder's first character carries gray as its foreground color.
    EXPECT_EQ(placeholder->attribute(foundation::AttributedString::foregroundColorAttributeName, 0),
              foundation::Value(uikit::Color::gray().cgColor()));
    EXPECT_EQ(screen->topView.lock()->layer()->sublayers().size(), 2u);
}

TEST_F(SendInstructionVCTest, SendsTheAddressAsTypedInACompactJSONBody) {
    backend.respond(path, BackendResponse(200));
    // Surrounding blanks, a blank-only string and a string without "@" are all sent unchanged, so
    // the screen trims nothing and checks only for emptiness.
    for (const std::string email : {"  ann@example.com ", "   ", "no-at-sign"}) {
        SCOPED_TRACE(email);
        auto forgot = loadScreen();
        // The backend keeps requests from earlier rounds, so the count before this round is the
        // baseline.
        const auto before = backend.requests().size();
        send(*forgot, email);
        EXPECT_TRUE(isCovered(*forgot)) << "the overlay covers the screen while it waits";
        ASSERT_TRUE(runUntilAlert(*forgot));
        const auto requests = backend.requests();
        ASSERT_EQ(requests.size(), before + 1);
        const auto& request = requests.back();
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, path);
        EXPECT_EQ(request.header("Content-Type"), "application/json");
        // The expected body is the dump of a one-member object, so spacing and escaping must match
        // that compact form exactly.
        EXPECT_EQ(request.body, foundation::JSONValue({{"email", email}}).dump());
        forgot->dismiss(false, nullptr);
    }
}

TEST_F(SendInstructionVCTest, EachOutcomeRemovesTheOverlayAndShowsItsAlert) {
    struct Case {
        int status;
        std::string body;
        std::string title;
        std::string message;
        std::vector<std::string> console;
    };
    // Only status 200 is success, whatever its body: a false status or an empty body still gives
    // the sent message. 400 always gives the invalid-email text, even when the server sends its
    // own message, and every other status, 201 and 204 included, gives the unexpected message plus
    // a console line with the code.
    const std::vector<Case> cases = {
        {200, R"({"status":false,"message":"no"})", "Success", sentMessage, {}},
        {200, "", "Success", sentMessage, {}},
        {400,
         R"({"message":"fine"})",
         "Error",
         "Invalid email. Please check your email address and try again.",
         {}},
        {201,
         "{}",
         "Error",
         unexpectedMessage,
         {"Unexpected response from the server. Status Code: 201"}},
        {204,
         "",
         "Error",
         unexpectedMessage,
         {"Unexpected response from the server. Status Code: 204"}},
        {404,
         "",
         "Error",
         unexpectedMessage,
         {"Unexpected response from the server. Status Code: 404"}},
        {500,
         "<html>oops</html>",
         "Error",
         unexpectedMessage,
         {"Unexpected response from the server. Status Code: 500"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        backend.respond(path, BackendResponse(c.status, c.body));
        auto forgot = loadScreen();
        Console::Capture console;
        send(*forgot, "ann@example.com");
        ASSERT_TRUE(runUntilAlert(*forgot));
        auto alert = presentedAlert(*forgot);
        EXPECT_FALSE(isCovered(*forgot));
        ASSERT_NO_FATAL_FAILURE(expectAlert(alert, c.title, c.message));
        // A handler on the first action means choosing it does more than close the alert; the
        // error alerts have none.
        EXPECT_EQ(static_cast<bool>(alert->actions()[0]->handler()), c.title == "Success")
            << "only the success alert navigates";
        // Success and 400 write nothing to the console; only the unexpected statuses log their
        // code.
        EXPECT_EQ(console.lines(), c.console);
        forgot->dismiss(false, nullptr);
    }
}

TEST_F(SendInstructionVCTest, ATransportErrorIsReportedWithItsDescriptionOnTheConsole) {
    // The connection is dropped, so no status ever arrives.
    backend.respond(path, BackendResponse(200, R"({"status":true})").droppingAfter(2));
    Console::Capture console;
    send(*screen, "ann@example.com");
    ASSERT_TRUE(runUntilAlert(*screen));
    auto alert = presentedAlert(*screen);
    EXPECT_FALSE(isCovered(*screen));
    EXPECT_EQ(alert->alertTitle(), "Error");
    EXPECT_EQ(alert->message(), "Failed to make the request. Please try again.");
    // The console gets the error's localized description after "Error ", while the alert shows
    // only a fixed text.
    EXPECT_EQ(console.lines(), std::vector<std::string>{"Error The network connection was lost."});
}

TEST_F(SendInstructionVCTest, AnEmptyFieldIsRefusedWithoutOverlayOrRequest) {
    backend.respond(path, BackendResponse(200));
    send(*screen, "");
    auto alert = presentedAlert(*screen);
    // Presented synchronously by the tap, so no run-loop turn is needed before checking.
    ASSERT_NE(alert, nullptr) << "shown at once, from the tap";
    EXPECT_EQ(alert->alertTitle(), "Error");
    EXPECT_EQ(alert->message(), "Please enter your email");
    EXPECT_EQ(actionTitles(*alert), std::vector<std::string>{"OK"});
    EXPECT_FALSE(isCovered(*screen));

    alert->chooseAction("OK");
    send(*screen, "ann@example.com");
    ASSERT_TRUE(runUntilAlert(*screen));
    // One request in total shows the empty tap sent none.
    ASSERT_EQ(backend.requests().size(), 1u) << "only the second tap sent anything";
    EXPECT_EQ(backend.requests()[0].json(), foundation::JSONValue({{"email", "ann@example.com"}}));
}

TEST_F(SendInstructionVCTest, AnAddressThatCannotBeEncodedIsReportedAndNotSent) {
    backend.respond(path, BackendResponse(200));
    // The escaped byte makes the address a string the JSON encoder refuses.
    send(*screen, "ann\xff@example.com");
    // Unlike the empty-field case, the overlay goes up before the encoding fails.
    EXPECT_TRUE(isCovered(*screen));
    EXPECT_EQ(presentedAlert(*screen), nullptr) << "the report comes in a later turn";
    ASSERT_TRUE(runUntilAlert(*screen));
    auto alert = presentedAlert(*screen);
    EXPECT_EQ(alert->alertTitle(), "Error");
    EXPECT_EQ(alert->message(), "Failed to encode request");
    EXPECT_FALSE(isCovered(*screen));

    alert->chooseAction("OK");
    send(*screen, "ann@example.com");
    ASSERT_TRUE(runUntilAlert(*screen));
    // Only the valid address sent after the failure reached the backend.
    EXPECT_EQ(backend.requests().size(), 1u);
}

TEST_F(SendInstructionVCTest, OKOpensAFreshCheckYourEmailScreenFullScreenOverThisOne) {
    backend.respond(path, BackendResponse(200));
    std::shared_ptr<uikit::ViewController> first;
    // In round 0 first is null; in round 1 shown is compared with the screen from round 0, so each
    // OK must create a new instance.
    for (int round = 0; round < 2; ++round) {
        send(*screen, "ann@example.com");
        ASSERT_TRUE(runUntilAlert(*screen));
        ASSERT_TRUE(presentedAlert(*screen)->chooseAction("OK"));
        auto shown = std::dynamic_pointer_cast<SendEmailVC>(screen->presentedViewController());
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->modalPresentationStyle(), uikit::ModalPresentationStyle::fullScreen);
        EXPECT_EQ(shown->presentingViewController(), screen) << "the screen stays beneath";
        EXPECT_NE(shown, first);
        first = shown;
        // Dismisses the check-your-email screen so the next round's alert can be presented.
        screen->dismiss(false, nullptr);
    }
}

TEST_F(SendInstructionVCTest, TwoTapsSendTwoRequests) {
    // Each tap gets a 400 answer, so both would show the invalid-email alert.
    backend.respond(path, BackendResponse(400).answeringWhenArrived(2));
    Console::Capture console;
    send(*screen, "ann@example.com");
    send(*screen, "bob@example.com");
    ASSERT_TRUE(backend.waitForRequests(2));
    std::multiset<std::string> bodies;
    for (const auto& request : backend.requests()) {
        bodies.insert(request.body);
    }
    EXPECT_EQ(bodies, (std::multiset<std::string>{R"({"email":"ann@example.com"})",
                                                  R"({"email":"bob@example.com"})"}))
        << "the two go out together, in either order";
    // Both answers are reported; the second alert cannot show over the first.
    ASSERT_TRUE(dispatch::RunLoop::runUntil([&] { return console.lines().size() == 1; }));
    // The only console line is the refused presentation of the second alert; 400 answers log
    // nothing else.
    EXPECT_EQ(console.lines()[0].rfind("Attempt to present", 0), 0u);
    EXPECT_EQ(presentedAlert(*screen)->message(),
              "Invalid email. Please check your email address and try again.");
}

TEST_F(SendInstructionVCTest, AScreenReleasedBeforeTheAnswerIgnoresIt) {
    using namespace std::chrono_literals;
    // An answer that, were the screen still there, would write a console line.
    backend.respond(path, BackendResponse(500).withDelay(200ms));
    // The 200 ms delay on the forgot-password answer and 800 ms on /later make /later the later
    // answer.
    backend.respond("/later", BackendResponse(200).withDelay(800ms));
    Console::Capture console;
    auto forgot = loadScreen();
    // The weak reference observes the release without keeping the screen alive.
    std::weak_ptr<SendInstructionVC> weakForgot = forgot;
    send(*forgot, "ann@example.com");
    // Drops the last strong reference while the request is still pending.
    forgot.reset();
    EXPECT_TRUE(weakForgot.expired()) << "the request in flight does not keep the screen";

    // The session's handlers run in turn on one queue, so once a later answer has been
    // handled, so has the forgot-password one.
    ASSERT_TRUE(backend.waitForRequests(1));
    std::atomic<bool> later = false;
    // A plain request on the shared session, used only as a marker for when earlier handlers have
    // run.
    foundation::URLSession::shared()
        .dataTask(
            foundation::URLRequest(
                foundation::URL::fromString(std::string(TestBackend::baseURL) + "/later").value()),
            [&](auto, auto, auto) { later = true; })
        ->resume();
    ASSERT_TRUE(dispatch::RunLoop::runUntil([&] { return later.load(); }));
    // Runs main-loop work the forgot-password handler could have queued, so any line it wrote
    // would show up.
    dispatch::RunLoop::runPending();
    // Empty console: the 500 answer, which otherwise logs its status code, was ignored.
    EXPECT_TRUE(console.lines().empty());
}

}  // namespace
