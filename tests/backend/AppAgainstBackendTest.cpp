/*
 * Drives the app's sign-up and sign-in view controllers, made from the "Main" storyboard, with
 * typed text and taps, and checks the alerts they present and the values they store in the
 * standard user defaults against the backend of the BackendTest fixture. filledSignUpScreen goes
 * from the initial navigation controller's top screen to the sign-up screen and submits it.
 * answerAlert then runs the run loop until that screen presents an alert. Each test dismisses what
 * it presented before it ends.
 */
#include <gtest/gtest.h>

#include "account/LoginVC.h"
#include "account/SignupVC.h"
#include "app/support/AppEnvironment.h"
#include "backend/support/BackendTest.h"
#include "dispatch/RunLoop.h"
#include "foundation/storage/UserDefaults.h"
#include "platform/support/ViewLookup.h"
#include "uikit/controllers/NavigationController.h"
#include "uikit/controls/Button.h"
#include "uikit/storyboards/Storyboard.h"

namespace {

using foundation::UserDefaults;
using testsupport::presentedAlert;

// The app's own account screens, from the real storyboard, against the real backend.
class AppAgainstBackendTest : public backendtest::BackendTest {
  protected:
    testsupport::AppEnvironment environment;

    // The alert the screen shows for its answer; null when none comes.
    static std::shared_ptr<uikit::AlertController> answerAlert(
        const uikit::ViewController& screen) {
        // The alert appears only after the run loop has handled the screen's request. The result
        // of runUntil is ignored, so if the condition never holds, the second lookup returns null
        // and the caller's null check fails.
        dispatch::RunLoop::runUntil([&] { return presentedAlert(screen) != nullptr; });
        return presentedAlert(screen);
    }

    // The sign-up screen as the person reaches it from the sign-in screen, filled in for
    // "ann" and sent.
    static std::shared_ptr<SignupVC> filledSignUpScreen(uikit::NavigationController& navigation) {
        // The cast below relies on this tap making the sign-up screen the navigation controller's
        // top view controller.
        testsupport::findView<uikit::Button>(navigation.topViewController()->view(), "login.signUp")
            ->tap();
        auto screen = std::dynamic_pointer_cast<SignupVC>(navigation.topViewController());
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // that return void.
        EXPECT_NE(screen, nullptr);
        // Calling view() loads the screen's views, so the weak text-field outlets are set before
        // the lock() calls below.
        screen->view();
        screen->userNameTextField.lock()->typeText("ann");
        screen->emailTextField.lock()->typeText("ann@example.com");
        screen->passwordTextField.lock()->typeText("correct horse");
        screen->confirmedPasswordTextField.lock()->typeText("correct horse");
        // The tap must report that it was handled. The backend's answer arrives later, through
        // answerAlert.
        EXPECT_TRUE(testsupport::findView<uikit::Button>(screen->view(), "signup.signUp")->tap());
        return screen;
    }
};

TEST_F(AppAgainstBackendTest, APersonSignsUpOnTheSignUpScreenThenSignsInWithTheDeviceToken) {
    // The initial view controller is a navigation controller with the sign-in screen on top, and
    // filledSignUpScreen starts from there.
    auto navigation = std::dynamic_pointer_cast<uikit::NavigationController>(
        uikit::Storyboard::named("Main")->instantiateInitialViewController());
    auto signUp = filledSignUpScreen(*navigation);
    auto registered = answerAlert(*signUp);
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered->alertTitle(), "Success");
    EXPECT_EQ(registered->message(), "User Successfully Registered");
    const auto deviceToken = UserDefaults::standard().stringForKey("token");
    ASSERT_TRUE(deviceToken);
    EXPECT_EQ(deviceToken->size(), 64u);

    // "OK" leads to the sign-in screen.
    ASSERT_TRUE(registered->chooseAction("OK"));
    // Choosing OK makes the sign-up screen present the sign-in screen, but only once the run loop
    // has handled the action.
    ASSERT_TRUE(dispatch::RunLoop::runUntil([&] {
        return std::dynamic_pointer_cast<LoginVC>(signUp->presentedViewController()) != nullptr;
    }));
    auto signIn = std::dynamic_pointer_cast<LoginVC>(signUp->presentedViewController());
    signIn->emailTextField.lock()->typeText("ann@example.com");
    signIn->passwordTextField.lock()->typeText("correct horse");
    ASSERT_TRUE(testsupport::findView<uikit::Button>(signIn->view(), "login.signIn")->tap());
    auto signedIn = answerAlert(*signIn);
    ASSERT_NE(signedIn, nullptr);
    EXPECT_EQ(signedIn->alertTitle(), "Success");
    EXPECT_EQ(signedIn->message(), "User Successfully login");
    // Signing in stores the session under "access_token", which is a separate key from the device
    // token kept under "token".
    const auto accessToken = UserDefaults::standard().stringForKey("access_token");
    ASSERT_TRUE(accessToken);
    // The session the screen stored is the backend's: signing it out ends it.
    EXPECT_EQ(backend->signOut(*accessToken).status, 200);
    // The second sign-out of the same token gets 401. This shows the first call ended a real
    // session, rather than the backend accepting any token.
    EXPECT_EQ(backend->signOut(*accessToken).status, 401);
    // Dismisses the sign-in screen that the sign-up screen presented, with no completion handler.
    signUp->dismiss(false, nullptr);
}

TEST_F(AppAgainstBackendTest, ASecondSignUpOfTheAddressShowsTheBackendsMessage) {
    ASSERT_EQ(signUp("ann@example.com", "someone", "correct horse").status, 200);
    auto navigation = std::dynamic_pointer_cast<uikit::NavigationController>(
        uikit::Storyboard::named("Main")->instantiateInitialViewController());
    auto screen = filledSignUpScreen(*navigation);
    auto refused = answerAlert(*screen);
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->alertTitle(), "Error");
    EXPECT_EQ(refused->message(), "That email address is already registered.");
    // A refused sign-up leaves no device token behind.
    EXPECT_FALSE(UserDefaults::standard().stringForKey("token"));
    screen->dismiss(false, nullptr);
}

}  // namespace
