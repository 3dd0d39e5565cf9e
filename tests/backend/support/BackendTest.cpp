#include "backend/support/BackendTest.h"

#include <algorithm>
#include <regex>

namespace backendtest {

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
    const Answer answer = signIn(identifier, password);
    EXPECT_EQ(answer.status, 200) << answer.body;
    const auto body = answer.json();
    return body && body->contains("access_token") ? (*body)["access_token"].get<std::string>() : "";
}

std::vector<std::filesystem::path> BackendTest::outbox() const {
    std::vector<std::filesystem::path> files;
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(data.path() / "outbox", missing)) {
        files.push_back(entry.path());
    }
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
    EXPECT_EQ(message.rfind("To: " + email + "\n", 0), 0u) << message;
    std::smatch code;
    if (!std::regex_search(message, code, std::regex(R"(\b(\d{6})\b)"))) {
        ADD_FAILURE() << "no code in " << message;
        return "";
    }
    return code[1];
}

void BackendTest::restart() {
    restart(RunningBackend::testSettings(clock.clock()));
}

void BackendTest::restart(backend::AccountSettings settings) {
    backend.reset();
    backend = std::make_unique<RunningBackend>(data.path(), std::move(settings));
}

}  // namespace backendtest
