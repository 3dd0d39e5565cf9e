/*
 * Checks the test environment: each test starts with empty user defaults that are stored in the
 * environment's data directory, and presentedAlert finds an alert a screen presents, giving null
 * before one is presented.
 */
#include <gtest/gtest.h>

#include "app/support/AppEnvironment.h"
#include "foundation/storage/UserDefaults.h"

namespace {

TEST(AppEnvironmentTest, GivesEachTestEmptyDefaultsAndFindsPresentedAlerts) {
    testsupport::AppEnvironment environment;
    // This key was never set in this environment, so a value left by earlier use of the defaults
    // would show here.
    EXPECT_FALSE(foundation::UserDefaults::standard().valueForKey("token").has_value());
    foundation::UserDefaults::standard().setObject("abc", "token");
    // Kept where the environment points the app: the next launch there reads it.
    EXPECT_EQ(foundation::UserDefaults(environment.dataDirectory()).stringForKey("token"), "abc");

    auto screen = testsupport::AppEnvironment::loadScreen<uikit::ViewController>("SendEmailVC");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(testsupport::presentedAlert(*screen), nullptr);
    auto alert = uikit::AlertController::create("Error", "Invalid credentials",
                                                uikit::AlertController::Style::alert);
    screen->present(alert, true, nullptr);
    EXPECT_EQ(testsupport::presentedAlert(*screen), alert);
}

}  // namespace
