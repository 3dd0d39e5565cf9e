#pragma once

#include <memory>
#include <string>

#include "backend/accounts/AccountService.h"
#include "backend/mail/Outbox.h"
#include "backend/server/TlsIdentity.h"

namespace httplib {
class SSLServer;
}  // namespace httplib

namespace backend {

// The host the app sends its account requests to (its base URL is "https://" and this);
// the server's certificate is issued for it.
inline constexpr const char* appBackendHost = "api.fenwo.example";

// The HTTPS front of the account service on 127.0.0.1: the five POST paths the app sends
// ("/register", "/user/login", "/forgot-password", "/reset-password",
// "/api/v1/user/logout"); anything else is 404. One console line per request (method,
// path, status; never a body). Requests are served on a pool of threads.
class BackendServer {
  public:
    BackendServer(AccountService& service, const TlsIdentity& identity, Outbox::Log log);
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // Binds to the loopback port (0: one the system picks) and returns it. Throws
    // std::runtime_error when the port cannot be had.
    int bind(int port);
    // Serves until stop() is called (from another thread or a signal waiter).
    void run();
    bool isRunning() const;
    void stop();

  private:
    std::unique_ptr<httplib::SSLServer> server_;
};

}  // namespace backend
