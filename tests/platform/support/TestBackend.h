#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/support/BackendRequest.h"
#include "platform/support/BackendResponse.h"
#include "platform/support/CertificateAuthority.h"

namespace httplib {
class SSLServer;
struct Request;
struct Response;
}  // namespace httplib

namespace testsupport {

// A real HTTPS server on 127.0.0.1 standing in for the app's backend. Its certificate is
// issued for "api.fenwo.example" by a certificate authority made for the test, and the
// device network environment sends "api.fenwo.example:443" to it and trusts that
// authority, for as long as the backend lives. So the app's own base URL reaches it
// through the real TLS and HTTP path.
//
// Each test scripts the answer per path; other paths get 404. Every request is recorded.
// Safe from any thread. One backend at a time per host and port: a second would take over.
class TestBackend {
  public:
    static constexpr const char* host = "api.fenwo.example";
    static constexpr const char* baseURL = "https://api.fenwo.example";

    // The certificate the server presents.
    enum class Certificate {
        // For "api.fenwo.example", from an authority the client trusts.
        valid,
        // For another host, from the trusted authority: fails the host-name check.
        forAnotherHost,
        // For "api.fenwo.example", from an authority the client does not trust.
        untrusted,
    };

    explicit TestBackend(Certificate certificate = Certificate::valid);
    // A backend for another origin, e.g. ("other.fenwo.example", 443) or (host, 8443), with
    // an authority of its own; it lives beside the one for the app's host.
    TestBackend(const std::string& servedHost, int servedPort);
    ~TestBackend();
    TestBackend(const TestBackend&) = delete;
    TestBackend& operator=(const TestBackend&) = delete;

    // Answers every later request on the path (e.g. "/user/login") with the response.
    void respond(const std::string& path, BackendResponse response);
    // The requests received so far, in arrival order.
    std::vector<BackendRequest> requests() const;
    // Waits until at least count requests have arrived; false after the timeout.
    bool waitForRequests(std::size_t count,
                         std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    int port() const { return port_; }

  private:
    TestBackend(Certificate certificate, std::string servedHost, int servedPort);
    void handle(const httplib::Request& request, httplib::Response& response);
    // Waits for the time, or less when the backend stops; false when it stops.
    bool pause(std::chrono::milliseconds time);

    const std::string servedHost_;
    const int servedPort_;
    CertificateAuthority authority_;
    bool trusted_;
    std::unique_ptr<httplib::SSLServer> server_;
    int port_ = 0;
    std::thread thread_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::map<std::string, BackendResponse> scripts_;
    std::map<std::string, std::size_t> arrivals_;
    std::vector<BackendRequest> requests_;
    bool stopping_ = false;
};

}  // namespace testsupport
