#include <gtest/gtest.h>

#include "backend/support/BackendTest.h"

namespace {

using backendtest::Answer;
using backendtest::BackendTest;
using nlohmann::json;

class SignInTest : public BackendTest {
  protected:
    void SetUp() override {
        ASSERT_EQ(signUp("Ann@Example.com", "Ann_1", "correct horse").status, 200);
    }
};

// The sign-in screen needs "status" true and a string "access_token" in a 200 answer.
TEST_F(SignInTest, TheRightPasswordIsAnswered200WithAnAccessToken) {
    std::vector<std::string> tokens;
    for (const char* identifier : {"Ann@Example.com", "ann@example.com", "Ann_1", "ANN_1"}) {
        SCOPED_TRACE(identifier);
        const Answer answer = signIn(identifier, "correct horse", "some-device");
        ASSERT_EQ(answer.status, 200) << answer.body;
        const auto body = answer.json();
        ASSERT_TRUE(body && body->is_object());
        EXPECT_EQ((*body)["status"], true);
        ASSERT_TRUE((*body)["access_token"].is_string());
        tokens.push_back((*body)["access_token"]);
    }
    // Each sign-in opens a session of its own.
    std::sort(tokens.begin(), tokens.end());
    EXPECT_EQ(std::unique(tokens.begin(), tokens.end()), tokens.end());
}

// The sign-in screen shows "Invalid credentials" for a 401.
TEST_F(SignInTest, AWrongPasswordOrAnUnknownNameIsAnswered401) {
    struct Case {
        const char* identifier;
        const char* password;
    };
    for (const Case& c :
         {Case{"Ann_1", "correct horse "}, Case{"Ann_1", "Correct horse"},
          Case{"nobody", "correct horse"}, Case{"nobody@example.com", "x"}, Case{"", ""}}) {
        SCOPED_TRACE(std::string(c.identifier) + " / " + c.password);
        const Answer answer = signIn(c.identifier, c.password);
        EXPECT_EQ(answer.status, 401);
        EXPECT_EQ(answer.json(), (json{{"status", false}, {"message", "Invalid credentials"}}));
    }
}

// "é" typed precomposed or as "e" with a combining acute accent is one password.
TEST_F(SignInTest, CanonicallyEquivalentPasswordsAreOnePassword) {
    const std::string precomposed = "caf\u00e9 au lait";
    const std::string decomposed = "cafe\u0301 au lait";
    ASSERT_EQ(signUp("cafe@example.com", "cafe", decomposed).status, 200);
    EXPECT_EQ(signIn("cafe", precomposed).status, 200);
    EXPECT_EQ(signIn("cafe", decomposed).status, 200);
    EXPECT_EQ(signIn("cafe", "cafe au lait").status, 401);
}

// Five tries per account in fifteen minutes, however the account is named; then even the
// right password waits. Unknown names are limited alike, so the limit tells nothing.
TEST_F(SignInTest, SignInsAreLimitedPerAccountUntilTheWindowPasses) {
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(signIn(i % 2 == 0 ? "Ann_1" : "ann@example.com", "wrong").status, 401);
        EXPECT_EQ(signIn("nobody", "wrong").status, 401);
    }
    for (const char* identifier : {"Ann_1", "nobody"}) {
        SCOPED_TRACE(identifier);
        const Answer refused = signIn(identifier, "correct horse");
        EXPECT_EQ(refused.status, 429);
        EXPECT_EQ(
            refused.json(),
            (json{{"status", false}, {"message", "Too many attempts. Please try again later."}}));
        EXPECT_EQ(refused.retryAfter, "900");
    }
    // Another account is not held up.
    ASSERT_EQ(signUp("bob@example.com", "bob", "correct horse").status, 200);
    EXPECT_EQ(signIn("bob", "correct horse").status, 200);

    clock.advance(std::chrono::minutes(14));
    EXPECT_EQ(signIn("Ann_1", "correct horse").status, 429);
    clock.advance(std::chrono::minutes(1));
    EXPECT_EQ(signIn("Ann_1", "correct horse").status, 200);
}

TEST_F(SignInTest, ASuccessForgivesTheFailedTriesBeforeIt) {
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(signIn("Ann_1", "wrong").status, 401);
        }
        EXPECT_EQ(signIn("Ann_1", "correct horse").status, 200);
    }
}

TEST_F(SignInTest, ABodyThatIsNotAJSONObjectIsABadRequest) {
    const Answer answer = backend->postBytes("/user/login", "{\"email/username\": ");
    EXPECT_EQ(answer.status, 400);
    EXPECT_EQ((*answer.json())["status"], false);
}

}  // namespace
