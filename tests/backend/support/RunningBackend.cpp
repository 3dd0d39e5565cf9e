/*
 * Runs the backend's account service and HTTPS server inside the test process and points the app's
 * network stack at them. The constructor loads or creates the TLS identity in the data directory
 * and builds the service and server with a logger that appends to lines_. It binds port 0 and runs
 * the server loop on a thread. Once the loop runs, it maps the backend host's port 443 to the
 * bound loopback port and trusts the authority. The destructor undoes this in reverse. send turns
 * the URL session's callback into a blocking call.
 */
#include "backend/support/RunningBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <sstream>

#include "account/Backend.h"
#include "foundation/json/JSONSerialization.h"
#include "foundation/net/HTTPURLResponse.h"
#include "foundation/net/NetworkEnvironment.h"
#include "foundation/net/URLSession.h"

namespace backendtest {

namespace {

// The port the app's requests name; the mapping redirects it to the bound loopback port.
constexpr int httpsPort = 443;

}  // namespace

// An unopened stream leaves the contents empty, so a missing file reads as "".
std::string readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

std::optional<nlohmann::json> Answer::json() const {
    try {
        // Any parse exception becomes nullopt, so callers test for JSON instead of catching.
        return foundation::JSONSerialization::jsonObject(foundation::Data(body));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

Answer send(const foundation::URLRequest& request) {
    // Captured by reference, which holds because get() below blocks until the callback has set the
    // value.
    std::promise<Answer> answered;
    foundation::URLSession::shared()
        .dataTask(
            request,
            [&answered](std::optional<foundation::Data> data,
                        std::shared_ptr<foundation::URLResponse> response,
                        std::optional<foundation::Error> error) {
                // The status stays 0 when no HTTP response arrives, for instance after a transport
                // error.
                Answer answer;
                if (error) {
                    ADD_FAILURE() << "transport error: " << error->localizedDescription();
                }
                if (auto http = std::dynamic_pointer_cast<foundation::HTTPURLResponse>(response)) {
                    answer.status = http->statusCode();
                    answer.retryAfter = http->valueForHTTPHeaderField("Retry-After");
                }
                answer.body = data ? data->bytes() : "";
                answered.set_value(answer);
            })
        ->resume();
    return answered.get_future().get();
}

// Members are built in declaration order. authorityPem_ reads the file identity_ has just written,
// and server_ needs service_ and identity_ already built. bind(0) picks a free port.
RunningBackend::RunningBackend(const std::filesystem::path& dataDirectory,
                               backend::AccountSettings settings)
    : identity_(backend::TlsIdentity::loadOrCreate(dataDirectory / "tls", backend::appBackendHost)),
      authorityPem_(readFile(identity_.authorityFile())),
      service_(dataDirectory, std::move(settings), [this](const std::string& line) { log(line); }),
      server_(service_, identity_, [this](const std::string& line) { log(line); }),
      port_(server_.bind(0)) {
    thread_ = std::thread([this] { server_.run(); });
    // A stop before the server's loop runs would be lost.
    while (!server_.isRunning()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    auto& network = foundation::NetworkEnvironment::shared();
    // The mapping is made only after the server runs, so the first request cannot arrive before
    // the loop does.
    network.mapHost(backend::appBackendHost, httpsPort, "127.0.0.1", port_);
    network.addTrustedCertificate(authorityPem_);
}

// Unmaps and untrusts first, then stops the loop and joins its thread.
RunningBackend::~RunningBackend() {
    auto& network = foundation::NetworkEnvironment::shared();
    network.unmapHost(backend::appBackendHost, httpsPort);
    network.removeTrustedCertificate(authorityPem_);
    server_.stop();
    thread_.join();
}

backend::AccountSettings RunningBackend::testSettings(backend::Clock clock) {
    backend::AccountSettings settings;
    // The least cost keeps hashing quick in tests.
    settings.passwordCost = backend::PasswordCost::minimum();
    settings.clock = std::move(clock);
    return settings;
}

Answer RunningBackend::post(const std::string& path, const nlohmann::json& body) const {
    return send(makeBackendJSONRequest(path, body));
}

Answer RunningBackend::postBytes(const std::string& path, const std::string& body) const {
    foundation::URLRequest request = makeBackendRequest(path);
    request.httpBody = foundation::Data(body);
    request.setValue("application/json", "Content-Type");
    return send(request);
}

// A bearer-token request with no body.
Answer RunningBackend::signOut(const std::string& accessToken) const {
    foundation::URLRequest request = makeBackendRequest("/api/v1/user/logout");
    request.setValue("Bearer " + accessToken, "Authorization");
    return send(request);
}

std::vector<std::string> RunningBackend::consoleLines() const {
    // Returns a copy under the lock, because log runs on the server's thread.
    std::lock_guard lock(mutex_);
    return lines_;
}

void RunningBackend::log(const std::string& line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
}

}  // namespace backendtest
