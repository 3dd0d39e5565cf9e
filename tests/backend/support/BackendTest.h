#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backend/support/ManualClock.h"
#include "backend/support/RunningBackend.h"
#include "platform/support/TemporaryDirectory.h"

namespace backendtest {

// A backend on a data directory of the test's own, with a clock the test moves, and the
// requests the app's screens send.
class BackendTest : public ::testing::Test {
  protected:
    // The sign-up request as the sign-up screen sends it (the user name also as "name",
    // an empty "device_id").
    Answer signUp(const std::string& email, const std::string& username,
                  const std::string& password) const;
    // The sign-in request as the sign-in screen sends it.
    Answer signIn(const std::string& identifier, const std::string& password,
                  const std::string& deviceId = "") const;
    Answer forgotPassword(const std::string& email) const;
    Answer resetPassword(const std::string& email, const std::string& password,
                         const std::string& code) const;
    // The access token of a sign-in that must succeed.
    std::string accessToken(const std::string& identifier, const std::string& password) const;

    // The outbox's messages, oldest first.
    std::vector<std::filesystem::path> outbox() const;
    // The six-digit code in the newest message, which must be addressed to `email`.
    std::string latestCode(const std::string& email) const;

    // Stops the backend and starts a new one on the same data directory, with the test
    // settings or these.
    void restart();
    void restart(backend::AccountSettings settings);

    testsupport::TemporaryDirectory data;
    ManualClock clock;
    std::unique_ptr<RunningBackend> backend =
        std::make_unique<RunningBackend>(data.path(), RunningBackend::testSettings(clock.clock()));
};

// Whether the text is `length` characters, all from the alphabet.
bool consistsOf(const std::string& text, std::size_t length, const char* alphabet);

}  // namespace backendtest
