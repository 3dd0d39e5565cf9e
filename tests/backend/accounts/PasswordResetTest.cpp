/*
 * Checks the backend's password-reset flow: asking for a code by address, the code that is mailed,
 * and using that code to set a new password, including its expiry, its try limit and the
 * per-address rate limit. Each test starts with the account ann that SetUp registers. askForCode
 * requests a code, checks that exactly one new mail reached the outbox and returns the latest code
 * for the address. expectRefused checks the single 400 answer given for an unusable code. Expiry
 * and rate windows are crossed by advancing the fixture's clock rather than by waiting.
 */
#include <gtest/gtest.h>

#include "backend/support/BackendTest.h"

namespace {

using backendtest::Answer;
using backendtest::BackendTest;
using nlohmann::json;

constexpr const char* email = "ann@example.com";
// The one message for a wrong, expired or spent code, or for an unknown address, so the answer
// does not reveal which of these happened.
constexpr const char* invalidCode = "That code is not valid. Ask for a new one if it has expired.";
constexpr const char* resetDone = "Your password has been reset. Sign in with it now.";

class PasswordResetTest : public BackendTest {
  protected:
    // Registers ann with "old password". A fatal failure here skips the test body.
    void SetUp() override { ASSERT_EQ(signUp(email, "ann", "old password").status, 200); }

    // Asks for a code, which must come, and returns it.
    std::string askForCode() {
        // Counting mails before and after the request ensures that this request, not an earlier
        // one, produced the code latestCode reads.
        const auto before = outbox().size();
        EXPECT_EQ(forgotPassword(email).status, 200);
        EXPECT_EQ(outbox().size(), before + 1);
        return latestCode(email);
    }
    // A code of six digits that is not `code`.
    static std::string otherThan(const std::string& code) {
        // Any six-digit code other than the real one counts as a wrong try. For example, a real
        // code of "000000" gives "000001", and any other code gives "000000".
        return code == "000000" ? "000001" : "000000";
    }
    void expectRefused(const Answer& answer) {
        EXPECT_EQ(answer.status, 400);
        EXPECT_EQ(answer.json(), (json{{"message", invalidCode}}));
    }
};

// The forgot-password screen tells only 200 from 400, and reads no body.
TEST_F(PasswordResetTest, AMalformedAddressIs400AndEveryOtherIs200) {
    for (const char* malformed :
         {"", "ann", "ann@", "@example.com", "ann@example", "ann @example.com"}) {
        SCOPED_TRACE(malformed);
        EXPECT_EQ(forgotPassword(malformed).status, 400);
    }
    // A body that is not JSON at all is also 400, and none of these requests sends any mail.
    EXPECT_EQ(backend->postBytes("/forgot-password", "{]").status, 400);
    EXPECT_TRUE(outbox().empty());

    // An unknown address gets the very same answer as a known one, and no mail.
    const Answer unknown = forgotPassword("nobody@example.com");
    EXPECT_TRUE(outbox().empty());
    // Upper case in the local part still finds ann, so addresses are matched without regard to
    // case.
    const Answer known = forgotPassword("ANN@example.com");
    EXPECT_EQ(unknown.status, 200);
    EXPECT_EQ(known.status, 200);
    // Identical bodies mean the answer cannot be used to learn which addresses have accounts.
    EXPECT_EQ(unknown.body, known.body);
    ASSERT_EQ(outbox().size(), 1u);
}

// The code goes to the account's own address, in a file only the owner can read and on the
// console, and is six digits.
TEST_F(PasswordResetTest, TheCodeIsMailedToTheOutboxAndTheConsole) {
    const std::string code = askForCode();
    EXPECT_TRUE(backendtest::consistsOf(code, 6, "0123456789"));
    // The outbox holds paths of mail files, and the only one is for the code just requested.
    const auto file = outbox().front();
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const auto lines = backend->consoleLines();
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [&](const std::string& line) {
                               // rfind at position 0 checks that the line starts with "mail to "
                               // followed by the address. The line must also contain the code and
                               // the path of the mail file.
                               return line.rfind(std::string("mail to ") + email, 0) == 0 &&
                                      line.find(code) != std::string::npos &&
                                      line.find(file.string()) != std::string::npos;
                           }),
              lines.end());
}

// The reset screen shows the "message" of any answer; only a 2xx offers signing in.
TEST_F(PasswordResetTest, TheRightCodeSetsTheNewPasswordOnce) {
    const std::string code = askForCode();
    const Answer answer = resetPassword(email, "new password", code);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.json(), (json{{"message", resetDone}}));
    EXPECT_EQ(signIn("ann", "old password").status, 401);
    EXPECT_EQ(signIn("ann", "new password").status, 200);

    // Spent: the same code again does nothing.
    expectRefused(resetPassword(email, "third password", code));
    EXPECT_EQ(signIn("ann", "new password").status, 200);
}

TEST_F(PasswordResetTest, ACodeLivesFifteenMinutes) {
    const std::string first = askForCode();
    // At 14 minutes 59 seconds after it was requested, the code is still accepted.
    clock.advance(std::chrono::seconds(15 * 60 - 1));
    EXPECT_EQ(resetPassword(email, "new password", first).status, 200);

    const std::string second = askForCode();
    // Exactly fifteen minutes after its request, the second code is refused.
    clock.advance(std::chrono::minutes(15));
    expectRefused(resetPassword(email, "newer password", second));
    // The refused reset left the first new password in place.
    EXPECT_EQ(signIn("ann", "new password").status, 200);
}

TEST_F(PasswordResetTest, ACodeDiesAfterFiveWrongTries) {
    const std::string code = askForCode();
    for (int i = 0; i < 4; ++i) {
        expectRefused(resetPassword(email, "new password", otherThan(code)));
    }
    // Four wrong tries leave it alive.
    EXPECT_EQ(resetPassword(email, "new password", code).status, 200);

    const std::string next = askForCode();
    // Five wrong tries spend the code. The sixth try, with the right code, is then refused just as
    // a wrong one is.
    for (int i = 0; i < 5; ++i) {
        expectRefused(resetPassword(email, "newer password", otherThan(next)));
    }
    expectRefused(resetPassword(email, "newer password", next));
    EXPECT_EQ(signIn("ann", "new password").status, 200);
}

TEST_F(PasswordResetTest, ANewCodeReplacesTheOldOne) {
    const std::string first = askForCode();
    std::string second = askForCode();
    while (second == first) {  // one chance in a million
        second = askForCode();
    }
    // Requesting again replaces the first code, so it is refused even though it has neither
    // expired nor been tried.
    expectRefused(resetPassword(email, "new password", first));
    EXPECT_EQ(resetPassword(email, "new password", second).status, 200);
}

TEST_F(PasswordResetTest, AnUnknownAddressIsRefusedAsAWrongCodeIs) {
    askForCode();
    // An unknown address gets the same 400 as a wrong code, and an empty code is refused the same
    // way.
    expectRefused(resetPassword("nobody@example.com", "new password", "123456"));
    expectRefused(resetPassword(email, "new password", ""));
}

TEST_F(PasswordResetTest, AResetEndsEverySessionOfTheAccount) {
    const std::string first = accessToken("ann", "old password");
    const std::string second = accessToken(email, "old password");
    // Both sessions, one opened by user name and one by address, end with the reset. signOut's 401
    // shows that a session is gone.
    ASSERT_EQ(resetPassword(email, "new password", askForCode()).status, 200);
    EXPECT_EQ(backend->signOut(first).status, 401);
    EXPECT_EQ(backend->signOut(second).status, 401);
}

TEST_F(PasswordResetTest, AnUnacceptablePasswordIs422AndLeavesTheCode) {
    const std::string code = askForCode();
    // The password is rejected without spending the code, so the same code then works with an
    // acceptable password.
    const Answer answer = resetPassword(email, "short", code);
    EXPECT_EQ(answer.status, 422);
    EXPECT_EQ(answer.json(), (json{{"message", "Passwords are 8 to 256 characters."}}));
    EXPECT_EQ(resetPassword(email, "long enough", code).status, 200);
}

// Ten resets per address in fifteen minutes, right or wrong, across codes.
TEST_F(PasswordResetTest, ResetsAreLimitedPerAddress) {
    // Two rounds of five wrong tries. Each round spends its own code, and together they use up the
    // ten attempts allowed per address.
    for (int round = 0; round < 2; ++round) {
        const std::string code = askForCode();
        for (int i = 0; i < 5; ++i) {
            expectRefused(resetPassword(email, "new password", otherThan(code)));
        }
    }
    const std::string code = askForCode();
    // The fresh, correct code is refused with 429, because the limit counts attempts per address
    // rather than per code.
    const Answer refused = resetPassword(email, "new password", code);
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(refused.json(), (json{{"message", "Too many attempts. Please try again later."}}));
    // 900 seconds is the whole fifteen-minute window, since the clock has not moved since the
    // tries.
    EXPECT_EQ(refused.retryAfter, "900");

    // Once the window has passed, a new code works again.
    clock.advance(std::chrono::minutes(15));
    const std::string fresh = askForCode();
    EXPECT_EQ(resetPassword(email, "new password", fresh).status, 200);
}

}  // namespace
