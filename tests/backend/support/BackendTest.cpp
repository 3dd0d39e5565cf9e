/*
 * Implements the fixture's requests: each posts the body that an app screen sends, through the
 * RunningBackend the fixture owns. It also reads the mail outbox in the data directory. restart
 * replaces the backend but keeps that directory, so accounts, the TLS identity and the outbox
 * carry over.
 */
#include "backend/support/BackendTest.h"

#include <algorithm>

namespace backendtest {

// An empty text with length 0 passes, since find_first_not_of on an empty string gives npos.
bool consistsOf(const std::string& text, std::size_t length, const char* alphabet) {
    return text.size() == length && text.find_first_not_of(alphabet) == std::string::npos;
}

Answer BackendTest::signUp(const std::string& email, const std::string& username,
                           const std::string& password) const {
    return backend->post("/register", {{"email", email},
                                       {"username", username},
                                       {"password", password},
                                       {"device_id", ""},
                                       {"name", username}});
}

Answer BackendTest::signIn(const std::string& identifier, const std::string& password,
                           const std::string& deviceId) const {
    // The "email/username" field takes either identifier.
    return backend->post(
        "/user/login",
        {{"email/username", identifier}, {"password", password}, {"device_id", deviceId}});
}

Answer BackendTest::forgotPassword(const std::string& email) const {
    return backend->post("/forgot-password", {{"email", email}});
}

Answer BackendTest::resetPassword(const std::string& email, const std::string& password,
                                  const std::string& code) const {
    // The reset screen sends its body pretty-printed.
    return backend->postBytes(
        "/reset-password",
        nlohmann::json{{"email", email}, {"password", password}, {"otp", code}}.dump(2));
}

std::string BackendTest::accessToken(const std::string& identifier,
                                     const std::string& password) const {
    // EXPECT rather than ASSERT, because the function returns a value; on failure the test goes on
    // and gets "".
    const Answer answer = signIn(identifier, password);
    EXPECT_EQ(answer.status, 200) << answer.body;
    const auto body = answer.json();
    // Gives "" when the body is not JSON or has no "access_token".
    return body && body->contains("access_token") ? (*body)["access_token"].get<std::string>() : "";
}

std::vector<std::filesystem::path> BackendTest::outbox() const {
    std::vector<std::filesystem::path> files;
    // The error code makes a missing outbox directory yield an empty list instead of throwing.
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(data.path() / "outbox", missing)) {
        files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting by name puts the files in sending order.
    std::sort(files.begin(), files.end());
    return files;
}

std::string BackendTest::latestCode(const std::string& email) const {
    const auto files = outbox();
    if (files.empty()) {
        ADD_FAILURE() << "the outbox is empty";
        return "";
    }
    const std::string message = readFile(files.back());
    // rfind with position 0 is a prefix test: the message must begin with its "To:" line.
    EXPECT_EQ(message.rfind("To: " + email + "\n", 0), 0u) << message;
    // The code is the message's only word of digits.
    const auto start = message.find_first_of("0123456789", message.find("\n\n"));
    const std::string code =
        start == std::string::npos
            ? ""
            : message.substr(start, message.find_first_not_of("0123456789", start) - start);
    EXPECT_TRUE(consistsOf(code, 6, "0123456789")) << message;
    return code;
}

void BackendTest::restart() {
    restart(RunningBackend::testSettings(clock.clock()));
}

void BackendTest::restart(backend::AccountSettings settings) {
    // The old backend goes first, so its destructor does not unmap the host and certificate that
    // the new one has just mapped.
    backend.reset();
    backend = std::make_unique<RunningBackend>(data.path(), std::move(settings));
}

}  // namespace backendtest
