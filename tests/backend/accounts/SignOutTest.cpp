#include <gtest/gtest.h>

#include "account/Backend.h"
#include "backend/support/BackendTest.h"

namespace {

using backendtest::Answer;
using backendtest::BackendTest;

// The menu screen reads the answer as text and looks at no status; the status still tells
// a client that can read it whether a session ended.
TEST_F(BackendTest, SignOutEndsTheBearerTokensSessionAndAnswersWithText) {
    ASSERT_EQ(signUp("ann@example.com", "ann", "correct horse").status, 200);
    const std::string kept = accessToken("ann", "correct horse");
    const std::string ended = accessToken("ann", "correct horse");

    const Answer answer = backend->signOut(ended);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, "Signed out.");

    for (const std::string& token : {ended, std::string(), std::string("not-a-token")}) {
        SCOPED_TRACE(token);
        const Answer again = backend->signOut(token);
        EXPECT_EQ(again.status, 401);
        EXPECT_EQ(again.body, "Not signed in.");
    }
    // The other session goes on.
    EXPECT_EQ(backend->signOut(kept).status, 200);
}

TEST_F(BackendTest, OnlyTheFivePostsAreServed) {
    foundation::URLRequest get = makeBackendRequest("/user/login");
    get.httpMethod = "GET";
    EXPECT_EQ(backendtest::send(get).status, 404);
    EXPECT_EQ(backend->post("/api/v1/users", nlohmann::json::object()).status, 404);
}

}  // namespace
