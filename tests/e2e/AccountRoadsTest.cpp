// The account roads: sign-up, sign-in, sign-out and a forgotten password, as the person
// goes them, against the real backend.
#include <gtest/gtest.h>

#include "e2e/support/RoadTest.h"

namespace {

using AccountRoads = e2e::RoadTest;

constexpr const char* username = "ada_l";
constexpr const char* email = "ada@example.com";
constexpr const char* password = "correct horse 1";

TEST_F(AccountRoads, SignUpMakesAnAccountAndLeadsBackToSignIn) {
    tap("login.signUp");
    waitFor(identifier("signup.username"));
    step("sign-up screen");
    fill("signup.username", username);
    fill("signup.email", email);
    fill("signup.password", password);
    fill("signup.confirmPassword", password);
    // The screen asks for no consent beyond showing its sentence.
    const auto consent = node(tree().at("tree"), "signup.consent");
    ASSERT_TRUE(consent);
    EXPECT_NE(consent->value("text", "").find("Privacy Policy"), std::string::npos);
    step("sign-up filled in");

    tap("signup.signUp");
    answerAlert("Success", "User Successfully Registered");
    waitForScreen("LoginVC");
    step("sign-in after sign-up");

    // The account is the backend's now: it signs in with what was typed.
    fill("login.email", email);
    fill("login.password", password);
    tap("login.signIn");
    answerAlert("Success", "User Successfully login");
    waitForScreen("MainTabBar");
    step("tab bar");
    EXPECT_TRUE(backend().waitForConsoleLine("POST /register 200"));
}

TEST_F(AccountRoads, SignInLandsOnTheTabBarOpenOnTheMap) {
    createAccount(username, email, password);
    signIn(email, password);
    waitFor(identifier("map.mapView"));
    EXPECT_TRUE(backend().waitForConsoleLine("POST /user/login 200"));
}

TEST_F(AccountRoads, SignOutFromTheMenuEndsTheSessionAndLandsOnSignIn) {
    createAccount(username, email, password);
    signIn(email, password);
    openTab(Tab::menu, "menu.view");
    tap("menu.signOut");
    answerAlert("Success", "successfully logged out");
    waitForScreen("LoginVC");
    step("sign-in after sign-out");
    // 200, not 401: the app sent the session it signed in with, and the backend ended it.
    EXPECT_TRUE(backend().waitForConsoleLine("POST /api/v1/user/logout 200"));
}

TEST_F(AccountRoads, AForgottenPasswordIsResetWithTheMailedCode) {
    const std::string newPassword = "battery staple 2";
    createAccount(username, email, password);

    tap("login.forgot");
    waitFor(identifier("forgot.email"));
    fill("forgot.email", email);
    step("forgot password filled in");
    tap("forgot.send");
    answerAlert("Success", "Password reset instructions have been sent to your email.");
    waitForScreen("SendEmailVC");
    step("check your e-mail");
    tap("sendEmail.enterCode");
    waitForScreen("CreateNewPasswordVC");

    const std::string code = backend().latestResetCode(email);
    ASSERT_EQ(code.size(), 6u) << "no code in the outbox for " << email;
    fill("reset.email", email);
    // One box per digit; each digit moves the focus on to the next box.
    const auto boxes = node(tree().at("tree"), "reset.otpView");
    ASSERT_TRUE(boxes);
    ASSERT_EQ(boxes->at("children").size(), code.size());
    const auto first = frameIn(boxes->at("children").at(0));
    app().tap({{"point", {first.midX(), first.midY()}}});
    for (const char digit : code) {
        app().typeText(std::string(1, digit));
    }
    fill("reset.password", newPassword);
    step("reset filled in");
    tap("reset.reset");
    answerAlert("Success", "Your password has been reset. Sign in with it now.");
    waitForScreen("LoginVC");
    step("sign-in after reset");

    fill("login.email", email);
    fill("login.password", password);
    tap("login.signIn");
    answerAlert("Error", "Invalid credentials");

    fill("login.password", newPassword);
    tap("login.signIn");
    answerAlert("Success", "User Successfully login");
    waitForScreen("MainTabBar");
    step("tab bar");
}

}  // namespace
