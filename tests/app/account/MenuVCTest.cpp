/*
 * Exercises the menu screen's sign-out button against a local test backend. A tap posts to the
 * logout path with the stored access token as a bearer credential, writes a token line and the
 * answer to the console, then shows an alert chosen by the HTTP status or by the transport error.
 * Choosing OK on the success alert presents the sign-in scene from the storyboard the menu came
 * from, and the stored session values stay untouched. The fixture supplies a loaded screen, the
 * backend, the app environment and loadScreen for cases that need a fresh screen each.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "AccountTestSupport.h"
#include "account/MenuVC.h"
#include "app/support/AppEnvironment.h"
#include "dispatch/RunLoop.h"
#include "foundation/objects/Console.h"
#include "foundation/storage/UserDefaults.h"
#include "platform/support/TemporaryDirectory.h"
#include "platform/support/TestBackend.h"
#include "platform/support/ViewLookup.h"
#include "uikit/controls/Button.h"
#include "uikit/storyboards/Storyboard.h"

namespace {

using accounttest::actionTitles;
using accounttest::runUntilAlert;
using accounttest::runUntilOnlyCallerHolds;
using foundation::Console;
using foundation::UserDefaults;
using testsupport::BackendResponse;
using testsupport::presentedAlert;

// The logout endpoint; every test registers its answer here before tapping.
constexpr const char* path = "/api/v1/user/logout";

class MenuVCTest : public accounttest::BackendSceneTest<MenuVC> {
  protected:
    // "menu" is the storyboard scene the fixture loads into screen.
    MenuVCTest() : BackendSceneTest("menu") {}

    static void tapSignOut(MenuVC& menu) {
        testsupport::findView<uikit::Button>(menu.view(), "menu.signOut")->tap();
    }
    // Two keys are written, "token" with the device value and "access_token" with the value the
    // bearer header must carry, so a test can tell which of the two is sent.
    static void storeSession() {
        UserDefaults::standard().setObject("device-1", "token");
        UserDefaults::standard().setObject("access-1", "access_token");
    }
    // Sign-out leaves both values in place; tests call this after the alert to show nothing was
    // removed.
    static void expectSessionKept() {
        EXPECT_EQ(UserDefaults::standard().stringForKey("token"), "device-1");
        EXPECT_EQ(UserDefaults::standard().stringForKey("access_token"), "access-1");
    }
};

TEST_F(MenuVCTest, SendsTheStoredAccessTokenAsABearerTokenWithoutABody) {
    EXPECT_EQ(screen->preferredStatusBarStyle(), uikit::StatusBarStyle::lightContent);
    storeSession();
    backend.respond(path, BackendResponse(200, "bye"));
    // Capture starts before the tap, so the first line the sign-out writes is lines()[0].
    Console::Capture console;
    tapSignOut(*screen);
    ASSERT_TRUE(backend.waitForRequests(1));
    const auto request = backend.requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, path);
    EXPECT_EQ(request.header("Authorization"), "Bearer access-1");
    // A logout carries no payload, so no Content-Type header is set either.
    EXPECT_FALSE(request.header("Content-Type").has_value());
    EXPECT_EQ(request.body, "");
    // Waiting for the alert makes sure the whole answer, console lines included, has been handled
    // before the lines are read.
    ASSERT_TRUE(runUntilAlert(*screen));
    // Both stored values, "device-1" and "access-1", are 8 characters long, and the line reports
    // only that length.
    EXPECT_EQ(console.lines().at(0), "deviceToken is =  <redacted, 8 characters>")
        << "the access token is a credential: never printed";
}

TEST_F(MenuVCTest, WithNoStoredTokenTheBearerIsSentAlone) {
    // 401 also counts as a sign-out, but this test only looks at the request and the console line.
    backend.respond(path, BackendResponse(401, "Unauthorized"));
    Console::Capture console;
    tapSignOut(*screen);
    ASSERT_TRUE(backend.waitForRequests(1));
    // The value is "Bearer "; on the wire a field's trailing space is not part of its value.
    EXPECT_EQ(backend.requests()[0].header("Authorization"), "Bearer");
    ASSERT_TRUE(runUntilAlert(*screen));
    // With nothing stored the value after the label is empty, so the line ends in the two spaces
    // after "=".
    EXPECT_EQ(console.lines().at(0), "deviceToken is =  ");
}

// A 2xx answer, or 401 (the session is over anyway), is a sign-out; any other status is
// the server's refusal, shown with its text and leading nowhere.
TEST_F(MenuVCTest, EachAnswerIsReportedByItsStatus) {
    struct Case {
        int status;
        std::string body;
        std::string contentType;
        bool signedOut;
    };
    // 404 with an empty body shows that the error alert's message is the body itself, even when
    // empty; 302 shows that a redirect status is a refusal and is not followed.
    const std::vector<Case> cases = {
        {200, R"({"status":true})", "application/json", true},
        {202, "accepted", "text/plain", true},
        {401, "Unauthorized", "text/plain", true},
        {200, "d\xc3\xa9j\xc3\xa0 parti", "text/plain", true},
        {404, "", "text/plain", false},
        {500, "Server error", "text/plain", false},
        {302, "moved", "text/plain", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.status) + " " + c.body);
        backend.respond(
            path, BackendResponse(c.status, c.body).withHeader("Content-Type", c.contentType));
        // A new screen per case, so an alert left from the previous case cannot block this one.
        auto menu = loadScreen();
        Console::Capture console;
        tapSignOut(*menu);
        ASSERT_TRUE(runUntilAlert(*menu));
        auto alert = presentedAlert(*menu);
        if (c.signedOut) {
            EXPECT_EQ(alert->alertTitle(), "Success");
            EXPECT_EQ(alert->message(), "successfully logged out");
            // "cancell" is spelled as the screen shows it; its action has no handler, so it only
            // closes the alert.
            EXPECT_EQ(actionTitles(*alert), (std::vector<std::string>{"cancell", "OK"}));
            EXPECT_EQ(alert->actions()[0]->handler(), nullptr);
        } else {
            accounttest::expectAlert(alert, "Error", c.body);
            EXPECT_EQ(alert->actions()[0]->handler(), nullptr);
            ASSERT_TRUE(alert->chooseAction("OK"));
            EXPECT_EQ(menu->presentedViewController(), nullptr) << "nothing opens";
        }
        // No token is stored in this test, so the first line ends empty; the second repeats the
        // body as received, the non-ASCII one included.
        EXPECT_EQ(console.lines(),
                  (std::vector<std::string>{"deviceToken is =  ", "Response: " + c.body}));
        // Dismisses this case's alert before the loop moves on.
        menu->dismiss(false, nullptr);
    }
}

TEST_F(MenuVCTest, ABodyThatIsNotUTF8ShowsAndWritesNothing) {
    backend.respond(
        path,
        BackendResponse(200, "\xff\xfe").withHeader("Content-Type", "application/octet-stream"));
    Console::Capture console;
    tapSignOut(*screen);
    // No alert is expected, so the test waits instead until the request has finished and every
    // other hold on the screen is released.
    ASSERT_TRUE(runUntilOnlyCallerHolds(screen));
    EXPECT_EQ(presentedAlert(*screen), nullptr);
    // Only the token line: the undecodable body writes no "Response:" line.
    EXPECT_EQ(console.lines(), std::vector<std::string>{"deviceToken is =  "});
}

TEST_F(MenuVCTest, ATransportErrorShowsItsFullDescription) {
    // The connection is dropped, so the request fails at the transport level instead of returning
    // a status.
    backend.respond(path, BackendResponse(200, "bye").droppingAfter(1));
    Console::Capture console;
    tapSignOut(*screen);
    ASSERT_TRUE(runUntilAlert(*screen));
    auto alert = presentedAlert(*screen);
    EXPECT_EQ(alert->alertTitle(), "Error");
    const std::string description = alert->message().value_or("");
    // The message is the error's full description, beginning with its domain and code, not just
    // the localized sentence checked on the next line.
    EXPECT_EQ(description.rfind("Error Domain=NSURLErrorDomain Code=-1005 ", 0), 0u) << description;
    EXPECT_NE(description.find("The network connection was lost."), std::string::npos);
    EXPECT_EQ(actionTitles(*alert), std::vector<std::string>{"OK"});
    EXPECT_EQ(alert->actions()[0]->handler(), nullptr);
    EXPECT_EQ(console.lines(),
              (std::vector<std::string>{"deviceToken is =  ", "Error: " + description}));
}

TEST_F(MenuVCTest, OKOpensSignInFullScreenAndTheSessionStaysStored) {
    storeSession();
    backend.respond(path, BackendResponse(200, "bye"));
    tapSignOut(*screen);
    ASSERT_TRUE(runUntilAlert(*screen));
    // OK is the action with a handler; it presents sign-in over the menu.
    ASSERT_TRUE(presentedAlert(*screen)->chooseAction("OK"));
    auto signIn = screen->presentedViewController();
    ASSERT_NE(signIn, nullptr);
    EXPECT_EQ(signIn->view()->accessibilityIdentifier(), "login.view");
    EXPECT_EQ(signIn->modalPresentationStyle(), uikit::ModalPresentationStyle::fullScreen);
    EXPECT_EQ(signIn->presentingViewController(), screen);
    expectSessionKept();
    // A second UserDefaults opened over the same data directory reads what was written to storage,
    // not the in-memory state.
    EXPECT_TRUE(UserDefaults(environment.dataDirectory()).stringForKey("access_token"))
        << "and so it is for the next launch";
}

TEST_F(MenuVCTest, CancellLeavesTheMenuAsItWas) {
    storeSession();
    backend.respond(path, BackendResponse(200, "bye"));
    tapSignOut(*screen);
    ASSERT_TRUE(runUntilAlert(*screen));
    ASSERT_TRUE(presentedAlert(*screen)->chooseAction("cancell"));
    EXPECT_EQ(screen->presentedViewController(), nullptr);
    // One owner left means the alert and its actions no longer hold the menu once dismissed.
    EXPECT_EQ(screen.use_count(), 1) << "nothing holds the menu any more";
    expectSessionKept();
}

TEST_F(MenuVCTest, TwoTapsSendTwoRequestsEachHandled) {
    storeSession();
    backend.respond(path, BackendResponse(200, "bye").answeringWhenArrived(2));
    Console::Capture console;
    tapSignOut(*screen);
    tapSignOut(*screen);
    ASSERT_TRUE(backend.waitForRequests(2));
    // Each handled answer writes its own "Response: bye" line, so a count of two shows both taps
    // were answered and processed.
    ASSERT_TRUE(dispatch::RunLoop::runUntil([&] { return console.count("Response: bye") == 2; }));
    ASSERT_TRUE(runUntilAlert(*screen));
    // The second alert is tried too, and cannot show over the first.
    ASSERT_TRUE(accounttest::runUntilLineStarting(console, "Attempt to present"));
}

TEST_F(MenuVCTest, SignInComesFromTheMenusOwnStoryboard) {
    testsupport::TemporaryDirectory directory;
    const auto file = directory.path() / "Settings.storyboard";
    // A storyboard written to a temporary file whose login scene has a view identifier unlike the
    // real one, so seeing "other.login" proves sign-in is instantiated from the menu's own
    // storyboard. The sign-out button is wired by the selector exactly as spelled there.
    std::ofstream(file) << R"(<storyboard initialScene="menu">
  <scene id="menu">
    <controller class="UIViewController" customClass="MenuVC">
      <view id="menu.view" class="UIView">
        <view id="menu.signOut" class="UIButton">
          <property key="frame" type="rect" value="0 0 100 40"/>
          <property key="accessibilityIdentifier" type="string" value="menu.signOut"/>
          <action selector="LogutPressed:" destination="menu" event="touchUpInside"/>
        </view>
      </view>
    </controller>
  </scene>
  <scene id="login" identifier="LoginVC">
    <controller class="UIViewController">
      <view id="other.view" class="UIView">
        <property key="accessibilityIdentifier" type="string" value="other.login"/>
      </view>
    </controller>
  </scene>
</storyboard>)";
    // The initial scene is the menu; a null cast would mean the custom class was not applied.
    auto menu = std::dynamic_pointer_cast<MenuVC>(
        uikit::Storyboard::fromFile(file, "Settings")->instantiateInitialViewController());
    ASSERT_NE(menu, nullptr);
    backend.respond(path, BackendResponse(200, "bye"));
    tapSignOut(*menu);
    ASSERT_TRUE(runUntilAlert(*menu));
    ASSERT_TRUE(presentedAlert(*menu)->chooseAction("OK"));
    ASSERT_NE(menu->presentedViewController(), nullptr);
    EXPECT_EQ(menu->presentedViewController()->view()->accessibilityIdentifier(), "other.login");
    // Dismisses the sign-in screen so nothing stays presented after the test.
    menu->dismiss(false, nullptr);
}

}  // namespace
