#include <gtest/gtest.h>

#include "app/support/AppEnvironment.h"
#include "foundation/storage/UserDefaults.h"

namespace {

TEST(AppEnvironmentTest, GivesEachTestEmptyDefaultsAndFindsPresentedAlerts) {
    testsupport::AppEnvironment environment;
    EXPECT_FALSE(foundation::UserDefaults::standard().valueForKey("token").has_value());
    foundation::UserDefaults::standard().setObject("abc", "token");
    EXPECT_TRUE(std::filesystem::exists(environment.dataDirectory() / "UserDefaults.json"));

    auto screen = testsupport::AppEnvironment::loadScreen<uikit::ViewController>("SendEmailVC");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(testsupport::presentedAlert(*screen), nullptr);
    auto alert = uikit::AlertController::create("Error", "Invalid credentials",
                                                uikit::AlertController::Style::alert);
    screen->present(alert, true, nullptr);
    EXPECT_EQ(testsupport::presentedAlert(*screen), alert);
}

}  // namespace
