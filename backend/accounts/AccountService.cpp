/*
 * Turns each account request into a Reply by parsing the body as a JSON object, reading its string
 * members, checking them against the rules, then using the store, the hasher, two rate limiters
 * and the outbox. Tokens and codes are handed out in plain once and kept only as secrets::digest
 * values. The limiters persist across requests: sign-ins count per account or unknown name, resets
 * per address key. A success clears the matching count.
 */
#include "backend/accounts/AccountService.h"

#include "backend/accounts/AccountRules.h"
#include "backend/security/Secrets.h"

namespace backend {

namespace {

using nlohmann::json;

constexpr const char* invalidCode = "That code is not valid. Ask for a new one if it has expired.";
constexpr const char* tryLater = "Too many attempts. Please try again later.";

// The body as a JSON object; none for anything else (malformed JSON and invalid UTF-8
// included).
std::optional<json> objectBody(const std::string& body) {
    json value = json::parse(body, nullptr, false);
    if (value.is_discarded() || !value.is_object()) {
        return std::nullopt;
    }
    return value;
}

// The member as a string; an absent member or one of another type reads as empty, which
// every check below refuses as it refuses an empty field.
std::string stringMember(const json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

// The database in the data directory, which is made when missing.
std::filesystem::path databaseFile(const std::filesystem::path& dataDirectory) {
    std::filesystem::create_directories(dataDirectory);
    return dataDirectory / "accounts.sqlite3";
}

}  // namespace

// Members are built in declaration order. settings_ comes first, so hasher_ and the limiters can
// read it. outbox_ comes before log_, so the outbox copies log before log_ moves it. decoyHash_
// comes last, hashing a fresh random token with the ready hasher.
AccountService::AccountService(const std::filesystem::path& dataDirectory, AccountSettings settings,
                               Outbox::Log log)
    : settings_(std::move(settings)),
      hasher_(settings_.passwordCost),
      store_(databaseFile(dataDirectory)),
      outbox_(dataDirectory / "outbox", log),
      log_(std::move(log)),
      signIns_(settings_.signInAttempts, settings_.signInWindow, settings_.clock),
      resets_(settings_.resetAttempts, settings_.resetWindow, settings_.clock),
      decoyHash_(hasher_.hash(secrets::newToken())) {}

Reply AccountService::signUp(const std::string& body) {
    const auto request = objectBody(body);
    if (!request) {
        return Reply::json(400, {{"message", "The request must be a JSON object."}});
    }
    const std::string email = stringMember(*request, "email");
    const std::string username = stringMember(*request, "username");
    const std::string password = stringMember(*request, "password");
    std::string name = stringMember(*request, "name");
    // An absent or empty "name" falls back to the user name as typed, not its key.
    if (name.empty()) {
        name = username;
    }
    // All three checks run, and the reply carries the first refusal in the order email, user name,
    // password. For example, a bad address together with a short password gives the address
    // message.
    for (const auto& problem : {rules::emailProblem(email), rules::usernameProblem(username),
                                rules::passwordProblem(password)}) {
        if (problem) {
            return Reply::json(422, {{"message", *problem}});
        }
    }

    const auto takenMessage = [](AccountStore::Taken taken) {
        return taken == AccountStore::Taken::email ? "That email address is already registered."
                                                   : "That username is already taken.";
    };
    const std::string emailKey = rules::emailKey(email);
    const std::string usernameKey = rules::usernameKey(username);
    // Checked before hashing, which is what takes the time; the insert checks again.
    if (const auto taken = store_.taken(emailKey, usernameKey);
        taken != AccountStore::Taken::nothing) {
        return Reply::json(422, {{"message", takenMessage(taken)}});
    }
    const std::string deviceToken = secrets::newToken();
    // This check covers an address or name taken between taken() and this insert. The device token
    // goes out plain and is stored only as its digest.
    const auto taken = store_.create({email, emailKey, username, usernameKey, name,
                                      hasher_.hash(password), secrets::digest(deviceToken)},
                                     settings_.clock());
    if (taken != AccountStore::Taken::nothing) {
        return Reply::json(422, {{"message", takenMessage(taken)}});
    }
    return Reply::json(200, {{"message", "User registered"}, {"token", deviceToken}});
}

Reply AccountService::signIn(const std::string& body) {
    const auto request = objectBody(body);
    if (!request) {
        return Reply::json(400,
                           {{"status", false}, {"message", "The request must be a JSON object."}});
    }
    const std::string identifier = stringMember(*request, "email/username");
    const std::string password = stringMember(*request, "password");
    const std::string deviceId = stringMember(*request, "device_id");

    // Any "@" makes it an address; user names cannot contain one.
    const bool byEmail = identifier.find('@') != std::string::npos;
    const auto account = byEmail ? store_.findByEmailKey(rules::emailKey(identifier))
                                 : store_.findByUsernameKey(rules::usernameKey(identifier));
    // One count per account, however it is named; unknown names are counted alike, so the
    // limit says nothing about who has an account.
    const std::string attemptKey =
        account ? "account:" + std::to_string(account->id) : "name:" + rules::emailKey(identifier);
    // Checked before verifying, so once the limit is reached no hash is computed.
    if (!signIns_.attempt(attemptKey)) {
        return tooManyAttempts({{"status", false}}, settings_.signInWindow);
    }
    // Verified even without an account, and the !account test comes after, so both failures cost
    // one hash check and give the same 401.
    const bool verified = hasher_.verify(account ? account->passwordHash : decoyHash_, password);
    if (!account || !verified) {
        return Reply::json(401, {{"status", false}, {"message", "Invalid credentials"}});
    }
    signIns_.forget(attemptKey);
    // A hash made at another cost is replaced at the current cost using the password just
    // verified. For example, after moving from interactive to moderate, each account upgrades at
    // its next sign-in.
    if (hasher_.needsRehash(account->passwordHash)) {
        store_.setPasswordHash(account->id, hasher_.hash(password));
    }
    const std::string accessToken = secrets::newToken();
    store_.openSession(secrets::digest(accessToken), account->id, secrets::digest(deviceId),
                       settings_.clock());
    return Reply::json(200, {{"status", true}, {"access_token", accessToken}});
}

Reply AccountService::forgotPassword(const std::string& body) {
    const auto request = objectBody(body);
    // A body that is not an object reads as an empty address, which emailProblem refuses, so it
    // gets 400 like a malformed address.
    const std::string email = request ? stringMember(*request, "email") : "";
    if (const auto problem = rules::emailProblem(email)) {
        return Reply::json(400, {{"message", *problem}});
    }
    if (const auto account = store_.findByEmailKey(rules::emailKey(email))) {
        const std::string code = secrets::newCode();
        store_.storeResetCode(account->id, secrets::digest(code),
                              settings_.clock() + settings_.codeLifetime);
        // The e-mail states codeLifetime in whole minutes: the default 900 s gives 15.
        const auto minutes =
            std::chrono::duration_cast<std::chrono::minutes>(settings_.codeLifetime).count();
        outbox_.send(account->email, "Your Fenwo password reset code",
                     "Your Fenwo password reset code is " + code + ". It works once, within " +
                         std::to_string(minutes) + " minutes.");
    } else {
        log_("forgot-password: no account uses " + email + "; nothing sent");
    }
    return Reply::json(200,
                       {{"message", "If an account uses that address, a code is on its way."}});
}

Reply AccountService::resetPassword(const std::string& body) {
    const auto request = objectBody(body);
    if (!request) {
        return Reply::json(400, {{"message", "The request must be a JSON object."}});
    }
    const std::string email = stringMember(*request, "email");
    const std::string password = stringMember(*request, "password");
    const std::string code = stringMember(*request, "otp");

    const std::string emailKey = rules::emailKey(email);
    // Checked per address key before the password, so a request with an unacceptable password
    // still uses up an attempt.
    if (!resets_.attempt(emailKey)) {
        return tooManyAttempts(json::object(), settings_.resetWindow);
    }
    if (const auto problem = rules::passwordProblem(password)) {
        return Reply::json(422, {{"message", *problem}});
    }
    // Hashed whether or not the address has an account, so that both take as long; and
    // before the code is checked, so that a right code is spent and the password replaced
    // in one step.
    const std::string newHash = hasher_.hash(password);
    const auto account = store_.findByEmailKey(emailKey);
    // Only accepted counts. Every other outcome, and an unknown address, share the same 400 text.
    if (!account || store_.useResetCode(account->id, secrets::digest(code), settings_.clock(),
                                        settings_.codeWrongTries,
                                        newHash) != AccountStore::CodeCheck::accepted) {
        return Reply::json(400, {{"message", invalidCode}});
    }
    resets_.forget(emailKey);
    // Also clears the account's sign-in count, under the same "account:" key signIn uses.
    signIns_.forget("account:" + std::to_string(account->id));
    return Reply::json(200, {{"message", "Your password has been reset. Sign in with it now."}});
}

Reply AccountService::signOut(const std::string& authorization) {
    const std::string scheme = "Bearer ";
    // rfind(scheme, 0) is a prefix test. The size test refuses "Bearer " with nothing after it,
    // and only a session that endSession reports ended gives 200.
    if (authorization.rfind(scheme, 0) == 0 && authorization.size() > scheme.size() &&
        store_.endSession(secrets::digest(authorization.substr(scheme.size())))) {
        return Reply::text(200, "Signed out.");
    }
    return Reply::text(401, "Not signed in.");
}

Reply AccountService::tooManyAttempts(const nlohmann::json& extra,
                                      std::chrono::seconds window) const {
    json body = extra;
    body["message"] = tryLater;
    Reply reply = Reply::json(429, body);
    // Retry-After is the whole window, not the time left in it: a 15-minute window gives 900.
    reply.retryAfterSeconds = static_cast<long>(window.count());
    return reply;
}

}  // namespace backend
