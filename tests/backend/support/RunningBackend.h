#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backend/accounts/AccountService.h"
#include "backend/server/BackendServer.h"
#include "backend/server/TlsIdentity.h"
#include "foundation/net/URLRequest.h"

namespace backendtest {

// What came back for a request: the HTTP status, the "Retry-After" header and the body.
struct Answer {
    int status = 0;
    std::optional<std::string> retryAfter;
    std::string body;

    // The body read as the app reads it (JSONSerialization, no options); none when it is
    // not JSON.
    std::optional<nlohmann::json> json() const;
};

// The backend's service and HTTPS server, in this process, on a data directory and a free
// loopback port, serving until it goes. While it lives, the app's network environment sends
// "api.fenwo.example:443" to it and trusts its authority, so requests made with the app's
// own request builder (account/Backend.h) reach it over real TLS, as the app's do. One at
// a time. The backend's console lines are kept.
class RunningBackend {
  public:
    RunningBackend(const std::filesystem::path& dataDirectory, backend::AccountSettings settings);
    ~RunningBackend();
    RunningBackend(const RunningBackend&) = delete;
    RunningBackend& operator=(const RunningBackend&) = delete;

    // The settings tests use: the least password cost, so hashing is quick, and the clock.
    static backend::AccountSettings testSettings(backend::Clock clock);

    // A POST of the body as compact JSON, built as the app builds its requests.
    Answer post(const std::string& path, const nlohmann::json& body) const;
    // A POST of these very bytes as the body, with "Content-Type: application/json".
    Answer postBytes(const std::string& path, const std::string& body) const;
    // The sign-out request as the menu screen sends it.
    Answer signOut(const std::string& accessToken) const;

    std::vector<std::string> consoleLines() const;
    int port() const { return port_; }
    const std::filesystem::path& authorityFile() const { return identity_.authorityFile(); }

  private:
    void log(const std::string& line);

    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    backend::TlsIdentity identity_;
    std::string authorityPem_;
    backend::AccountService service_;
    backend::BackendServer server_;
    int port_ = 0;
    std::thread thread_;
};

// Sends the request through the app's URL session and waits for its answer; fails the test
// (and answers status 0) on a transport error.
Answer send(const foundation::URLRequest& request);

// The file's bytes; empty when it cannot be read.
std::string readFile(const std::filesystem::path& path);

}  // namespace backendtest
