/*
 * Checks the backend's /register endpoint: the device token of an accepted sign-up, the 422
 * messages that name the refused field, the 400 for a body that is not a JSON object, and that
 * only one of several concurrent sign-ups of the same address succeeds. SignUpTest is simply the
 * BackendTest fixture under another name. In the refusal test, the valid body good and its helper
 * with build each case by changing a single field.
 */
#include <gtest/gtest.h>

#include <future>

#include "backend/support/BackendTest.h"

namespace {

using backendtest::Answer;
using backendtest::BackendTest;
using nlohmann::json;

using SignUpTest = BackendTest;

// A device token must be exactly 64 lowercase hexadecimal characters, so an upper-case digit such
// as "A" fails the check.
bool isToken(const json& value) {
    return value.is_string() &&
           backendtest::consistsOf(value.get<std::string>(), 64, "0123456789abcdef");
}

// The sign-up screen stores a string "token" of a 200 answer as the device token.
TEST_F(SignUpTest, ANewAccountIsAnswered200WithADeviceToken) {
    const Answer first = signUp("ann@example.com", "ann", "correct horse");
    ASSERT_EQ(first.status, 200) << first.body;
    ASSERT_TRUE(first.json());
    EXPECT_TRUE(isToken((*first.json())["token"])) << first.body;

    const Answer second = signUp("bob@example.com", "bob", "correct horse");
    ASSERT_EQ(second.status, 200) << second.body;
    // Each account gets its own token rather than a fixed value.
    EXPECT_NE((*second.json())["token"], (*first.json())["token"]);
}

// The sign-up screen shows the string "message" of a 422 answer in its error alert.
TEST_F(SignUpTest, ARefusedSignUpIsAnswered422WithAMessageNamingTheField) {
    // ann is registered first so that the "taken" cases have something to collide with.
    ASSERT_EQ(signUp("ann@example.com", "ann", "correct horse").status, 200);
    const std::string badEmail = "Please enter a valid email address.";
    const std::string badName =
        "Usernames are 3 to 30 letters, digits, dots, hyphens or underscores.";
    const std::string badPassword = "Passwords are 8 to 256 characters.";
    struct Case {
        const char* what;
        json body;
        std::string message;
    };
    const json good = {{"email", "new@example.com"},
                       {"username", "newcomer"},
                       {"password", "correct horse"},
                       {"device_id", ""},
                       {"name", "newcomer"}};
    // Copies the valid body and replaces one key, so each case fails for exactly one reason.
    auto with = [&](const char* key, json value) {
        json body = good;
        body[key] = std::move(value);
        return body;
    };
    const Case cases[] = {
        {"address taken", with("email", "ann@example.com"),
         "That email address is already registered."},
        {"address taken in other case", with("email", "ANN@Example.COM"),
         "That email address is already registered."},
        {"user name taken in other case", with("username", "ANN"),
         "That username is already taken."},
        {"no at sign", with("email", "ann.example.com"), badEmail},
        {"no domain dot", with("email", "ann@example"), badEmail},
        {"blank in address", with("email", " ann@example.com"), badEmail},
        {"two at signs", with("email", "a@b@example.com"), badEmail},
        {"empty address", with("email", ""), badEmail},
        {"address not a string", with("email", 7), badEmail},
        {"user name of blanks", with("username", "   "), badName},
        {"user name too short", with("username", "al"), badName},
        {"user name too long", with("username", std::string(31, 'a')), badName},
        {"user name missing",
         [&] {
             // A missing username gets the same message as an invalid one.
             json body = good;
             body.erase("username");
             return body;
         }(),
         badName},
        {"password too short", with("password", "seven77"), badPassword},
        {"password too long", with("password", std::string(257, 'p')), badPassword},
    };
    // Bodies go through post rather than signUp, so wrong types, such as the number 7, and missing
    // keys can be sent.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Answer answer = backend->post("/register", c.body);
        EXPECT_EQ(answer.status, 422) << answer.body;
        ASSERT_TRUE(answer.json());
        EXPECT_EQ((*answer.json())["message"], c.message);
    }
    // None of them made an account.
    EXPECT_EQ(signIn("newcomer", "correct horse").status, 401);
}

TEST_F(SignUpTest, ABodyThatIsNotAJSONObjectIsABadRequest) {
    // Empty text, text that is not JSON, a JSON array and a JSON string all get 400, because only
    // a JSON object is accepted.
    for (const char* body : {"", "not json", "[1, 2]", "\"text\""}) {
        SCOPED_TRACE(body);
        EXPECT_EQ(backend->postBytes("/register", body).status, 400);
    }
}

// Eight sign-ups of one address at once, each under its own user name: the database's
// unique key lets exactly one through, whatever the order.
TEST_F(SignUpTest, OfConcurrentSignUpsOfOneAddressExactlyOneWins) {
    constexpr int racers = 8;
    std::vector<std::future<Answer>> answers;
    for (int i = 0; i < racers; ++i) {
        // std::launch::async runs each sign-up on its own thread, so the requests can overlap at
        // the backend.
        answers.push_back(std::async(std::launch::async, [this, i] {
            return signUp("race@example.com", "racer" + std::to_string(i), "correct horse");
        }));
    }
    int won = 0;
    int winner = -1;
    for (int i = 0; i < racers; ++i) {
        const Answer answer = answers[i].get();
        if (answer.status == 200) {
            ++won;
            winner = i;
        } else {
            // Every loser must get the same "already registered" 422, not some other status.
            EXPECT_EQ(answer.status, 422);
            EXPECT_EQ((*answer.json())["message"], "That email address is already registered.");
        }
    }
    ASSERT_EQ(won, 1);
    // The winner's user name signs in, but the next racer's was never created. The index wraps
    // with % racers, so when the winner is racer7, racer0 is checked.
    EXPECT_EQ(signIn("racer" + std::to_string(winner), "correct horse").status, 200);
    EXPECT_EQ(signIn("racer" + std::to_string((winner + 1) % racers), "correct horse").status, 401);
}

}  // namespace
