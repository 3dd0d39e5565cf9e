/*
 * Runs an HTTPS server in a thread of its own and routes a mapped host and port to it through the
 * shared network environment. Handlers record every request, then reply from the script set for
 * its path, waiting for enough arrivals or a scripted delay as needed. One mutex guards the
 * scripts, the arrival counts, the request log and stopping_, and changed_ wakes waiters when any
 * of them changes. The destructor sets stopping_ before stopping the server, so that held handlers
 * and dripping bodies end early instead of running out their timeouts.
 */
#include "platform/support/TestBackend.h"

#include <httplib.h>
#include <strings.h>

#include <stdexcept>

#include "foundation/net/NetworkEnvironment.h"

namespace testsupport {

namespace {

constexpr int httpsPort = 443;
constexpr auto longestHold = std::chrono::seconds(5);

}  // namespace

// The public backend serves the app's own host on port 443.
TestBackend::TestBackend(Certificate certificate) : TestBackend(certificate, host, httpsPort) {}

TestBackend::TestBackend(const std::string& servedHost, int servedPort)
    : TestBackend(Certificate::valid, servedHost, servedPort) {}

TestBackend::TestBackend(Certificate certificate, std::string servedHost, int servedPort)
    : servedHost_(std::move(servedHost)),
      servedPort_(servedPort),
      trusted_(certificate != Certificate::untrusted) {
    // With forAnotherHost, the certificate names a different host but still comes from this
    // authority, so trust holds while the host-name check fails.
    CertificateAuthority::Issued issued = authority_.issue(
        certificate == Certificate::forAnotherHost ? "other.fenwo.example" : servedHost_);
    // The server takes its own references to the certificate and key.
    server_ = std::make_unique<httplib::SSLServer>(issued.certificate.get(), issued.key.get());
    if (!server_->is_valid()) {
        throw std::runtime_error("cannot set up the test backend's TLS");
    }
    // Every method on every path goes to handle(), which does its own routing through scripts_.
    auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        handle(request, response);
    };
    server_->Get(".*", handler)
        .Post(".*", handler)
        .Put(".*", handler)
        .Patch(".*", handler)
        .Delete(".*", handler)
        .Options(".*", handler);
    // One request per connection: the server then stops without waiting for idle
    // connections to time out.
    server_->set_keep_alive_max_count(1);
    // The server binds to a port chosen by the system on loopback; a result of zero or less means
    // binding failed.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        throw std::runtime_error("cannot bind the test backend");
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // The server ignores a stop that comes before its loop runs, so the backend is not
    // handed out (nor destroyed) until then.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Polls every millisecond for up to 10 seconds; if the loop never starts, the server is
    // stopped and the thread joined before throwing, so no thread is left running.
    while (!server_->is_running()) {
        if (std::chrono::steady_clock::now() > deadline) {
            server_->stop();
            thread_.join();
            throw std::runtime_error("the test backend did not start");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    auto& environment = foundation::NetworkEnvironment::shared();
    environment.mapHost(servedHost_, servedPort_, "127.0.0.1", port_);
    if (trusted_) {
        environment.addTrustedCertificate(authority_.pem());
    }
}

// The host mapping and trust are removed before the server stops, so new client connections no
// longer reach it; stopping_ is set under the lock, then notify_all wakes handlers in the arrival
// hold, the delay wait or pause() so that stop() and join() can finish.
TestBackend::~TestBackend() {
    auto& environment = foundation::NetworkEnvironment::shared();
    environment.unmapHost(servedHost_, servedPort_);
    if (trusted_) {
        environment.removeTrustedCertificate(authority_.pem());
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    server_->stop();
    thread_.join();
}

void TestBackend::respond(const std::string& path, BackendResponse response) {
    std::lock_guard lock(mutex_);
    scripts_[path] = std::move(response);
}

std::vector<BackendRequest> TestBackend::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

// The predicate is checked under the lock before any waiting, so a count that has already been
// reached returns true at once.
bool TestBackend::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
}

void TestBackend::handle(const httplib::Request& request, httplib::Response& response) {
    BackendResponse script;
    {
        std::unique_lock lock(mutex_);
        // Headers are copied into a list in the order the request gives them.
        BackendRequest received{request.method, request.path, {}, request.body};
        for (const auto& [name, value] : request.headers) {
            received.headers.emplace_back(name, value);
        }
        requests_.push_back(std::move(received));
        // The arrival count is per path and is counted before the script lookup, so unscripted
        // paths are counted as well.
        const std::size_t arrived = ++arrivals_[request.path];
        changed_.notify_all();

        auto found = scripts_.find(request.path);
        // Unscripted paths are still logged and counted but answered with 404.
        if (found == scripts_.end()) {
            response.status = 404;
            return;
        }
        script = found->second;
        // Holds the request until enough requests have come in on its path. For example, with
        // answerWhenArrived = 2 the first request waits up to 5 seconds for the second; if none
        // comes it gets 503. Stopping satisfies the predicate, so the request goes on to its
        // scripted reply.
        if (arrived < script.answerWhenArrived && !changed_.wait_for(lock, longestHold, [&] {
                return stopping_ || arrivals_[request.path] >= script.answerWhenArrived;
            })) {
            response.status = 503;
            return;
        }
        // The scripted delay runs with the lock released inside the wait, and ends early when the
        // backend stops; the lock is dropped before the response is built.
        changed_.wait_for(lock, script.delay, [&] { return stopping_; });
    }

    response.status = script.status;
    // JSON is the default type; a scripted Content-Type of any case replaces it instead of being
    // added as a header, because the content setters below take the type separately.
    std::string contentType = "application/json";
    for (const auto& [name, value] : script.headers) {
        if (strcasecmp(name.c_str(), "Content-Type") == 0) {
            contentType = value;
        } else {
            response.headers.emplace(name, value);
        }
    }
    if (script.dripInterval) {
        response.set_content_provider(
            script.body.size(), contentType,
            [this, body = script.body, interval = *script.dripInterval](
                std::size_t offset, std::size_t, httplib::DataSink& sink) {
                // One byte per call after each interval; pause() returning false on stop ends the
                // body.
                return pause(interval) && sink.write(body.data() + offset, 1);
            });
    } else if (script.sentInChunks) {
        response.set_chunked_content_provider(
            contentType, [body = script.body](std::size_t offset, httplib::DataSink& sink) {
                // Sends 64 KiB pieces. A 150 KiB body goes out as 64, 64 and 22 KiB, and done()
                // follows at offset 128 KiB because 128 + 64 >= 150; an empty body writes nothing
                // and is done at once.
                constexpr std::size_t chunk = 64 * 1024;
                if (offset < body.size() &&
                    !sink.write(body.data() + offset, std::min(chunk, body.size() - offset))) {
                    return false;
                }
                if (offset + chunk >= body.size()) {
                    sink.done();
                }
                return true;
            });
    } else if (script.dropAfterBodyBytes) {
        // The full length is still declared, but only `sent` bytes are written, clamped to the
        // size of the body.
        const std::size_t sent = std::min(*script.dropAfterBodyBytes, script.body.size());
        response.set_content_provider(
            script.body.size(), contentType,
            [body = script.body, sent](std::size_t, std::size_t, httplib::DataSink& sink) {
                sink.write(body.data(), sent);
                // Refusing to go on makes the server close the connection mid-body.
                return false;
            });
    } else {
        response.set_content(script.body, contentType);
    }
}

// Returns true only if the whole time passed without a stop.
bool TestBackend::pause(std::chrono::milliseconds time) {
    std::unique_lock lock(mutex_);
    return !changed_.wait_for(lock, time, [&] { return stopping_; });
}

}  // namespace testsupport
