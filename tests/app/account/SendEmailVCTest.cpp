/*
 * Checks the check-your-email screen loaded from its storyboard: its status bar style, the two
 * hairline layers in its header and how each button is wired. The skip button presents sign-in
 * full screen inside a navigation controller, and the enter-code button presents the reset screen
 * as a page sheet through a storyboard transition. Calling the two action methods directly
 * presents nothing, so every navigation seen comes from the wiring of the buttons.
 */
#include <gtest/gtest.h>

#include "account/CreateNewPasswordVC.h"
#include "account/LoginVC.h"
#include "account/SendEmailVC.h"
#include "app/support/AppEnvironment.h"
#include "dispatch/RunLoop.h"
#include "foundation/objects/Console.h"
#include "platform/support/ViewLookup.h"
#include "uikit/controllers/NavigationController.h"
#include "uikit/controls/Button.h"

namespace {

using testsupport::AppEnvironment;
using testsupport::findView;

TEST(SendEmailVCTest, DrawsHeaderHairlinesAndItsOwnActionsDoNothing) {
    AppEnvironment environment;
    // "SendEmailVC" is the storyboard identifier of the scene, loaded with its view and outlets.
    auto screen = AppEnvironment::loadScreen<SendEmailVC>("SendEmailVC");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->preferredStatusBarStyle(), uikit::StatusBarStyle::lightContent);
    // The header's two sublayers are the hairlines added at load.
    EXPECT_EQ(screen->topView.lock()->layer()->sublayers().size(), 2u);

    auto skip = findView<uikit::Button>(screen->view(), "sendEmail.skip");
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(skip->actionsForTarget(screen, uikit::ControlEvents::touchUpInside),
              std::vector<std::string>{"skipConfirmLaterPressed:"});
    // Called directly, outside any storyboard transition, neither method presents anything.
    screen->skipConfirmLaterPressed(skip);
    screen->openEmailPressed(skip);
    EXPECT_EQ(screen->presentedViewController(), nullptr);
}

// The screen is shown full screen and cannot be dragged away: skipping leads back to sign-in
// through the storyboard, inside its navigation controller so sign-up can still be pushed.
TEST(SendEmailVCTest, SkippingLeadsBackToSignIn) {
    AppEnvironment environment;
    auto screen = AppEnvironment::loadScreen<SendEmailVC>("SendEmailVC");
    auto skip = findView<uikit::Button>(screen->view(), "sendEmail.skip");
    ASSERT_NE(skip, nullptr);
    EXPECT_TRUE(skip->tap());
    auto navigation =
        std::dynamic_pointer_cast<uikit::NavigationController>(screen->presentedViewController());
    ASSERT_NE(navigation, nullptr);
    EXPECT_EQ(navigation->modalPresentationStyle(), uikit::ModalPresentationStyle::fullScreen);
    ASSERT_FALSE(navigation->viewControllers().empty());
    // The front of the stack is its root, where the sign-in screen must sit.
    EXPECT_NE(std::dynamic_pointer_cast<LoginVC>(navigation->viewControllers().front()), nullptr);
    screen->dismiss(false, nullptr);
}

TEST(SendEmailVCTest, TheWayOnToTheResetScreenIsTheStoryboardTransition) {
    AppEnvironment environment;
    auto screen = AppEnvironment::loadScreen<SendEmailVC>("SendEmailVC");
    auto enterCode = findView<uikit::Button>(screen->view(), "sendEmail.enterCode");
    ASSERT_NE(enterCode, nullptr);
    // The button's only action is openEmailPressed:, which does nothing by itself, so the reset
    // screen must come from the transition wired to the tap.
    EXPECT_EQ(enterCode->actionsForTarget(screen, uikit::ControlEvents::touchUpInside),
              std::vector<std::string>{"openEmailPressed:"});
    EXPECT_TRUE(enterCode->tap());
    auto reset = std::dynamic_pointer_cast<CreateNewPasswordVC>(screen->presentedViewController());
    ASSERT_NE(reset, nullptr);
    // A page sheet, so the person can drag it down and come back here.
    EXPECT_EQ(reset->modalPresentationStyle(), uikit::ModalPresentationStyle::pageSheet);
    screen->dismiss(false, nullptr);
}

}  // namespace
