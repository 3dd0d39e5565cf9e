/*
 * The test side of the channel. It connects to the app's Unix socket, retrying until a deadline,
 * then for each request writes one JSON line and blocks until one answer line comes back. Requests
 * therefore go one at a time and in order. send turns an answer without "ok": true into an
 * exception carrying the app's error sentence. The named methods only build the request objects,
 * and bytes read past an answer's line break are kept in received_ for the next readLine.
 */
#include "automation/client/AutomationClient.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace automation {

namespace {

std::runtime_error systemError(const std::string& what) {
    // errno is read when this is called, so the caller must build the error before anything else
    // can change it.
    return std::runtime_error(what + ": " + std::strerror(errno));
}

}  // namespace

AutomationClient::AutomationClient(std::string socketPath, double connectTimeoutSeconds)
    : socketPath_(std::move(socketPath)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must hold the path and its terminating NUL, so a path as long as the field is
    // rejected.
    if (socketPath_.empty() || socketPath_.size() >= sizeof(address.sun_path)) {
        throw std::runtime_error("Not a usable socket path: \"" + socketPath_ + "\"");
    }
    std::memcpy(address.sun_path, socketPath_.c_str(), socketPath_.size() + 1);
    // The deadline is fixed once; a timeout of 5.0 gives up five seconds after construction.
    const auto giveUp = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(connectTimeoutSeconds));
    // The app may still be starting: the socket file appears (or starts accepting) once its
    // launch is done.
    for (;;) {
        // Each attempt uses a fresh socket, and the one from the failed attempt is closed.
        socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (socket_ < 0) {
            throw systemError("socket");
        }
        if (::connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) {
            return;
        }
        // close may overwrite errno, so connect's reason is kept and restored before it is
        // reported.
        const int reason = errno;
        ::close(socket_);
        socket_ = -1;
        // The deadline is checked only after a failed attempt, so a timeout of 0 still tries once.
        if (std::chrono::steady_clock::now() >= giveUp) {
            errno = reason;
            throw systemError("Could not connect to " + socketPath_);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

AutomationClient::~AutomationClient() {
    if (socket_ >= 0) {
        ::close(socket_);
    }
}

void AutomationClient::writeAll(const std::string& bytes) {
    std::size_t sent = 0;
    // send may write only part of the buffer, so it is called until every byte has gone; an
    // interrupted call is retried.
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL: an app that went away is an error here, not a SIGPIPE.
        const ssize_t n = ::send(socket_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw systemError("Could not send to " + socketPath_);
        }
        sent += static_cast<std::size_t>(n);
    }
}

std::string AutomationClient::readLine() {
    for (;;) {
        // The line break is dropped from the result, and whatever follows it stays buffered for
        // the next call.
        if (auto end = received_.find('\n'); end != std::string::npos) {
            std::string line = received_.substr(0, end);
            received_.erase(0, end + 1);
            return line;
        }
        char buffer[65536];
        const ssize_t n = ::recv(socket_, buffer, sizeof(buffer), 0);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            throw systemError("Could not read from " + socketPath_);
        }
        // recv returns zero when the app has closed its end.
        if (n == 0) {
            throw std::runtime_error("The app closed the automation connection");
        }
        received_.append(buffer, static_cast<std::size_t>(n));
    }
}

std::string AutomationClient::exchangeLine(const std::string& line) {
    // One line is one request, so a break inside the text would be read by the app as two.
    if (line.find('\n') != std::string::npos) {
        throw std::invalid_argument("A request line may not hold a line break");
    }
    writeAll(line + "\n");
    return readLine();
}

nlohmann::json AutomationClient::send(const nlohmann::json& request) {
    const std::string line = exchangeLine(request.dump());
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // object, so it falls into the error below.
    nlohmann::json answer = nlohmann::json::parse(line, nullptr, false);
    if (!answer.is_object()) {
        throw std::runtime_error("The app's answer is not a JSON object: " + line);
    }
    // "ok" must be exactly true; otherwise the app's "error" string is thrown when it is a string,
    // and the whole answer line when it is not.
    if (const auto ok = answer.find("ok"); ok == answer.end() || *ok != true) {
        const auto error = answer.find("error");
        throw std::runtime_error(error != answer.end() && error->is_string()
                                     ? error->get<std::string>()
                                     : "The app refused the request: " + line);
    }
    return answer;
}

nlohmann::json AutomationClient::tree() {
    return send({{"command", "tree"}});
}

nlohmann::json AutomationClient::tap(const nlohmann::json& selector) {
    nlohmann::json request = selector;
    request["command"] = "tap";
    return send(request);
}

nlohmann::json AutomationClient::typeText(const std::string& text) {
    return send({{"command", "type"}, {"text", text}});
}

nlohmann::json AutomationClient::key(const std::string& key) {
    return send({{"command", "key"}, {"key", key}});
}

nlohmann::json AutomationClient::drag(const nlohmann::json& from, std::array<double, 2> to) {
    // A point array is wrapped as {"from": [x, y]}, while a selector object keeps its keys at the
    // top level of the request.
    nlohmann::json request = from.is_array() ? nlohmann::json{{"from", from}} : from;
    request["command"] = "drag";
    request["to"] = to;
    return send(request);
}

nlohmann::json AutomationClient::alertAction(const std::string& title) {
    return send({{"command", "alertAction"}, {"title", title}});
}

nlohmann::json AutomationClient::wait(const nlohmann::json& condition, double timeout) {
    return send({{"command", "wait"}, {"condition", condition}, {"timeout", timeout}});
}

nlohmann::json AutomationClient::snapshot(const std::string& path) {
    return send({{"command", "snapshot"}, {"path", path}});
}

}  // namespace automation
