/*
 * Checks what the account store leaves on the disk and on the console, and what survives a restart
 * of the backend. Each test signs the people below up through the fixture's helpers. It then reads
 * the raw bytes of the database file and its write-ahead log, the console lines or the outbox. It
 * also restarts the backend on the same data directory to see what is still there. The last test
 * restarts with a higher password cost to show when the stored hash is rewritten.
 */
#include <gtest/gtest.h>

#include "backend/support/BackendTest.h"

namespace {

using backendtest::BackendTest;
using backendtest::readFile;

using AccountStoreTest = BackendTest;

// Each field is both sign-up input and a needle searched for in the stored bytes and console
// lines.
struct Person {
    std::string email;
    std::string username;
    std::string password;
};

// The second password has non-ASCII letters, so its UTF-8 bytes are searched as well. The third
// username mixes dot, dash and underscore.
const Person people[] = {
    {"ann@example.com", "ann", "ann's own password"},
    {"bob@example.com", "bob", "p\u00e4ssw\u00f6rd of bob"},
    {"cy@example.org", "cy.d-e_f", "cy-password-1234"},
};

// Everything the database keeps on the disk: the file and its write-ahead log.
std::string databaseBytes(const std::filesystem::path& directory) {
    // readFile gives an empty string for a missing file, so a log that does not exist simply adds
    // nothing.
    return readFile(directory / "accounts.sqlite3") + readFile(directory / "accounts.sqlite3-wal");
}

TEST_F(AccountStoreTest, NoPasswordNorTokenIsKeptInClear) {
    // Every token, password and reset code gathered here must be absent, byte for byte, from the
    // stored files.
    std::vector<std::string> secrets;
    for (const Person& person : people) {
        const auto answer = signUp(person.email, person.username, person.password);
        ASSERT_EQ(answer.status, 200);
        secrets.push_back((*answer.json())["token"]);
        // Signs in by username here, while the restart test signs in by email, so both identifiers
        // are used.
        secrets.push_back(accessToken(person.username, person.password));
        secrets.push_back(person.password);
    }
    ASSERT_EQ(forgotPassword("ann@example.com").status, 200);
    // The reset code is read from the outbox, where it is meant to be in clear, and must not
    // appear in the database.
    secrets.push_back(latestCode("ann@example.com"));

    const std::string bytes = databaseBytes(data.path());
    // Without this guard a wrong path would give empty bytes, and every "not found" check below
    // would pass.
    ASSERT_NE(bytes.find("ann@example.com"), std::string::npos) << "the database is not there";
    // Passwords must be stored in the encoded Argon2id form.
    EXPECT_NE(bytes.find("$argon2id$"), std::string::npos);
    for (const std::string& secret : secrets) {
        EXPECT_EQ(bytes.find(secret), std::string::npos) << secret;
    }
    // Nor on the console (the code is, which is its purpose).
    for (const std::string& line : backend->consoleLines()) {
        for (const Person& person : people) {
            EXPECT_EQ(line.find(person.password), std::string::npos) << line;
        }
    }
}

TEST_F(AccountStoreTest, ARestartKeepsEveryAccountSessionAndTheAuthority) {
    std::vector<std::string> sessions;
    for (const Person& person : people) {
        ASSERT_EQ(signUp(person.email, person.username, person.password).status, 200);
        sessions.push_back(accessToken(person.email, person.password));
    }
    const std::string authority = readFile(backend->authorityFile());
    // A non-empty authority makes the comparison after the restart meaningful.
    ASSERT_NE(authority, "");

    ASSERT_EQ(forgotPassword("ann@example.com").status, 200);

    restart();
    // The new backend must load the existing TLS identity rather than make a new one.
    EXPECT_EQ(readFile(backend->authorityFile()), authority);
    // The outbox goes on beside the earlier message.
    ASSERT_EQ(forgotPassword("ann@example.com").status, 200);
    // One message from before the restart and one after: the outbox is neither cleared nor
    // overwritten.
    EXPECT_EQ(outbox().size(), 2u);
    for (std::size_t i = 0; i < std::size(people); ++i) {
        const Person& person = people[i];
        SCOPED_TRACE(person.username);
        EXPECT_EQ(signIn(person.username, person.password).status, 200);
        // Status 422 with a fresh username shows the email is still taken after the restart.
        EXPECT_EQ(signUp(person.email, person.username + "2", "another password").status, 422);
        // Status 200 for a token issued before the restart shows the sessions were kept.
        EXPECT_EQ(backend->signOut(sessions[i]).status, 200);
    }
}

// A hash made at an earlier cost is replaced at the next sign-in that knows the password.
TEST_F(AccountStoreTest, ASignInStoresAFreshHashWhenTheCostHasChanged) {
    ASSERT_EQ(signUp("ann@example.com", "ann", "correct horse").status, 200);
    // The minimum test cost writes a hash with these parameters.
    EXPECT_NE(databaseBytes(data.path()).find("$argon2id$v=19$m=8,t=1,"), std::string::npos);

    auto settings = backendtest::RunningBackend::testSettings(clock.clock());
    settings.passwordCost = backend::PasswordCost{2, 16 * 1024};
    restart(settings);
    EXPECT_EQ(signIn("ann", "wrong password").status, 401);
    // A failed sign-in must not rewrite the hash.
    EXPECT_EQ(databaseBytes(data.path()).find("$argon2id$v=19$m=16,t=2,"), std::string::npos);
    EXPECT_EQ(signIn("ann", "correct horse").status, 200);
    // Only a sign-in with the right password stores the hash at the new cost.
    EXPECT_NE(databaseBytes(data.path()).find("$argon2id$v=19$m=16,t=2,"), std::string::npos);
    // The rehashed value must still verify.
    EXPECT_EQ(signIn("ann", "correct horse").status, 200);
}

}  // namespace
