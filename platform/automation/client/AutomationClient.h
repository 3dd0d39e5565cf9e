#pragma once

#include <array>
#include <string>

#include <nlohmann/json.hpp>

namespace automation {

// One connection to a running app's automation channel (the Unix socket named by
// FENWO_AUTOMATION_SOCKET): requests go out as one JSON object per line and each answer comes
// back as one line, in order. Needs nothing of the app or its views, so tests and tools link
// it cheaply. Blocking; one thread at a time.
class AutomationClient {
  public:
    // Connects, trying again until the app listens or the timeout passes (then throws
    // std::runtime_error).
    explicit AutomationClient(std::string socketPath, double connectTimeoutSeconds = 10);
    ~AutomationClient();
    AutomationClient(const AutomationClient&) = delete;
    AutomationClient& operator=(const AutomationClient&) = delete;

    // Sends the request and returns its answer; throws std::runtime_error with the answer's
    // error text when it is not ok, or when the connection fails.
    nlohmann::json send(const nlohmann::json& request);
    // Sends one line as it is (it must hold no line break) and returns the answer's line,
    // ok or not: for tools that pass text on, and for tests of what the app does with
    // lines that are not requests.
    std::string exchangeLine(const std::string& line);

    // The commands of the protocol; each returns the whole answer.
    nlohmann::json tree();
    // The selector is {"identifier"|"label"|"text": ..., optional "index"}, or
    // {"point": [x, y]}.
    nlohmann::json tap(const nlohmann::json& selector);
    nlohmann::json typeText(const std::string& text);
    nlohmann::json key(const std::string& key);
    // From a selector object or a point [x, y].
    nlohmann::json drag(const nlohmann::json& from, std::array<double, 2> to);
    nlohmann::json alertAction(const std::string& title);
    nlohmann::json wait(const nlohmann::json& condition, double timeout = 5);
    nlohmann::json snapshot(const std::string& path);

  private:
    void writeAll(const std::string& bytes);
    std::string readLine();

    std::string socketPath_;
    int socket_ = -1;
    std::string received_;  // bytes after the last answer read
};

}  // namespace automation
