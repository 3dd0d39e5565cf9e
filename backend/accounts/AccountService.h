#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "backend/accounts/AccountSettings.h"
#include "backend/accounts/Reply.h"
#include "backend/mail/Outbox.h"
#include "backend/security/PasswordHasher.h"
#include "backend/security/RateLimiter.h"
#include "backend/store/AccountStore.h"

namespace backend {

// The five account operations the app sends, each from a request body (or, for sign-out,
// the "Authorization" header) to a reply with the statuses and keys the app reads:
//
// - sign-up: 200 {"token"} with a new device token; 422 {"message"} naming the field that
//   is invalid or the address or user name that is taken; 400 for a body that is not a
//   JSON object.
// - sign-in ("email/username" is an address or a user name): 200 {"status": true,
//   "access_token"}; 401 {"status": false, "message"}; 429 once the attempts are used up.
// - forgot-password: 400 for a malformed address; 200 for every other, known or not, so
//   the answer tells no one who has an account. Known addresses get a six-digit code by
//   e-mail (the outbox).
// - reset ("email", "password", "otp"): 200 {"message"} when the code was right, which also
//   ends the account's sessions; 400 {"message"} for a wrong, spent, expired or unknown code
//   alike; 422 for an unacceptable password; 429 once the attempts are used up.
// - sign-out: ends the bearer token's session, 200 with text; 401 with text when the token
//   has no session.
//
// The data directory holds the database ("accounts.sqlite3") and the outbox ("outbox/").
// Safe from any thread; password hashing, the slow part, runs outside every lock.
class AccountService {
  public:
    AccountService(const std::filesystem::path& dataDirectory, AccountSettings settings,
                   Outbox::Log log);

    Reply signUp(const std::string& body);
    Reply signIn(const std::string& body);
    Reply forgotPassword(const std::string& body);
    Reply resetPassword(const std::string& body);
    Reply signOut(const std::string& authorization);

    const Outbox& outbox() const { return outbox_; }

  private:
    Reply tooManyAttempts(const nlohmann::json& extra, std::chrono::seconds window) const;

    AccountSettings settings_;
    PasswordHasher hasher_;
    AccountStore store_;
    Outbox outbox_;
    Outbox::Log log_;
    RateLimiter signIns_;
    RateLimiter resets_;
    // Verified against when the account does not exist, so that an unknown name takes as
    // long to refuse as a wrong password.
    std::string decoyHash_;
};

}  // namespace backend
