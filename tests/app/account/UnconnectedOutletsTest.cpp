/*
 * Builds, for each of three account screens, a one-scene storyboard whose controller has only a
 * root view and no outlets, then loads the screen from it and checks that it still responds.
 * bareScreen writes that storyboard into the environment's data directory, instantiates its
 * initial controller, casts it to the screen type and makes it load its view. The test then
 * presses buttons on these bare screens and checks the alert message and the console output they
 * produce.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "account/CreateNewPasswordVC.h"
#include "account/SendEmailVC.h"
#include "account/SendInstructionVC.h"
#include "app/support/AppEnvironment.h"
#include "foundation/objects/Console.h"
#include "uikit/storyboards/Storyboard.h"

namespace {

using foundation::Console;

// The account screens in a storyboard that connects none of their outlets, as an edited or
// damaged storyboard may: they load and act on what is there, skipping what is not.
class UnconnectedOutletsTest : public ::testing::Test {
  protected:
    template <class Screen>
    std::shared_ptr<Screen> bareScreen(const std::string& className) {
        auto file = environment.dataDirectory() / (className + ".storyboard");
        std::ofstream(file) << R"(<storyboard initialScene="s"><scene id="s">
            <controller class="UIViewController" customClass=")"
                            << className
                            << R"("><view id="root"/></controller></scene></storyboard>)";
        // The cast gives null when the instantiated controller is not a Screen; the EXPECT below
        // reports that with the class name, and callers ASSERT on the returned pointer.
        auto screen = std::dynamic_pointer_cast<Screen>(
            uikit::Storyboard::fromFile(file, className)->instantiateInitialViewController());
        EXPECT_NE(screen, nullptr) << className;
        if (screen) {
            // Asking for the view makes the screen load it, so its loading code runs with none of
            // its outlets connected.
            screen->view();
        }
        return screen;
    }

    testsupport::AppEnvironment environment;
};

TEST_F(UnconnectedOutletsTest, TheScreensLoadAndActWithoutTheirOutlets) {
    ASSERT_TRUE(bareScreen<SendEmailVC>("SendEmailVC"));

    auto instructions = bareScreen<SendInstructionVC>("SendInstructionVC");
    ASSERT_TRUE(instructions);
    instructions->sendInstructionButtonPressed(nullptr);
    auto alert = testsupport::presentedAlert(*instructions);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), "Please enter your email");
    instructions->dismiss(false, nullptr);

    auto newPassword = bareScreen<CreateNewPasswordVC>("CreateNewPasswordVC");
    ASSERT_TRUE(newPassword);
    EXPECT_TRUE(newPassword->otpTextFields.empty());
    EXPECT_EQ(newPassword->enteredOTP(), "");
    // Capture starts after the other screens have run, so only what resetPasswordPressed prints is
    // collected.
    Console::Capture console;
    newPassword->resetPasswordPressed(nullptr);
    EXPECT_EQ(console.lines(), std::vector<std::string>{"Email is required"});
}

}  // namespace
