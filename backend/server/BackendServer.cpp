/*
 * Puts an HTTPS server in front of the account service: each route passes the request body, or for
 * sign-out the Authorization header, to one AccountService method and turns the Reply it returns
 * into the response. The constructor sets up routes, limits, logging and the error handler; the
 * owner then calls bind, then run on a thread it blocks, and stop from elsewhere. Handlers hold
 * the service by reference, so it must outlive the server.
 */
#include "backend/server/BackendServer.h"

#include <httplib.h>

#include <stdexcept>

namespace backend {

namespace {

// The largest body the backend reads: far above any account request.
constexpr std::size_t largestBody = 64 * 1024;

// Retry-After goes out only for a positive count; zero leaves the header off.
void send(const Reply& reply, httplib::Response& response) {
    response.status = reply.status;
    if (reply.retryAfterSeconds > 0) {
        response.set_header("Retry-After", std::to_string(reply.retryAfterSeconds));
    }
    response.set_content(reply.body, reply.contentType.c_str());
}

}  // namespace

BackendServer::BackendServer(AccountService& service, const TlsIdentity& identity, Outbox::Log log)
    : server_(std::make_unique<httplib::SSLServer>(identity.certificate(), identity.key())) {
    if (!server_->is_valid()) {
        throw std::runtime_error("cannot set up TLS with the backend's certificate");
    }
    // Makes one handler from a pointer to a member that takes the body, so the four body routes
    // share one shape of call.
    auto body = [&service](Reply (AccountService::*operation)(const std::string&)) {
        return [&service, operation](const httplib::Request& request, httplib::Response& response) {
            send((service.*operation)(request.body), response);
        };
    };
    server_->Post("/register", body(&AccountService::signUp))
        .Post("/user/login", body(&AccountService::signIn))
        .Post("/forgot-password", body(&AccountService::forgotPassword))
        .Post("/reset-password", body(&AccountService::resetPassword))
        .Post("/api/v1/user/logout",
              [&service](const httplib::Request& request, httplib::Response& response) {
                  // Sign-out reads its token from the Authorization header and ignores the body.
                  send(service.signOut(request.get_header_value("Authorization")), response);
              });
    // httplib refuses a longer body before any handler sees it.
    server_->set_payload_max_length(largestBody);
    // One request per connection: a stop then waits for no idle connection to time out.
    // The extra handshake per request is small beside a password hash.
    server_->set_keep_alive_max_count(1);
    // An exception from a handler is logged with its path and message, while the client gets only
    // a generic 500, so no error text reaches it.
    server_->set_exception_handler([log](const httplib::Request& request,
                                         httplib::Response& response, std::exception_ptr failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            log("error in " + request.path + ": " + error.what());
        } catch (...) {
            log("error in " + request.path);
        }
        send(Reply::json(500, {{"message", "Something went wrong on the server."}}), response);
    });
    // Runs after each response and logs method, path and status only, nothing from headers or
    // body.
    server_->set_logger([log](const httplib::Request& request, const httplib::Response& response) {
        log(request.method + " " + request.path + " " + std::to_string(response.status));
    });
}

BackendServer::~BackendServer() = default;

int BackendServer::bind(int port) {
    // For port 0 bind_to_any_port returns the port it picked or -1; a given port is returned as is
    // when bind_to_port succeeds, else -1. Both listen on loopback only.
    const int bound = port == 0 ? server_->bind_to_any_port("127.0.0.1")
                                : (server_->bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        throw std::runtime_error("cannot listen on 127.0.0.1 port " + std::to_string(port));
    }
    return bound;
}

void BackendServer::run() {
    // Serves on the socket bind already opened, so bind must come first.
    server_->listen_after_bind();
}

bool BackendServer::isRunning() const {
    return server_->is_running();
}

void BackendServer::stop() {
    server_->stop();
}

}  // namespace backend
