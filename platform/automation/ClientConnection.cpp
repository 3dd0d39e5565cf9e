#include "automation/ClientConnection.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace automation {

namespace {

// How long an answer may wait for a client that does not read; the main thread waits with it.
constexpr int sendTimeoutMs = 5000;

}  // namespace

ClientConnection::ClientConnection(int descriptor) : descriptor_(descriptor) {}

ClientConnection::~ClientConnection() {
    ::close(descriptor_);
}

bool ClientConnection::receive() {
    for (;;) {
        char buffer[65536];
        const ssize_t n = ::recv(descriptor_, buffer, sizeof(buffer), 0);
        if (n > 0) {
            received_.append(buffer, static_cast<std::size_t>(n));
            if (overflowing()) {
                return true;  // the caller answers and drops it; reading on would only grow
            }
            continue;
        }
        if (n == 0) {
            return false;
        }
        if (errno == EINTR) {
            continue;
        }
        return errno == EAGAIN || errno == EWOULDBLOCK;
    }
}

std::optional<std::string> ClientConnection::nextLine() {
    const auto end = received_.find('\n', handled_);
    if (end == std::string::npos) {
        // What was taken goes once no whole line is left, so many short lines cost no more
        // than their bytes.
        received_.erase(0, handled_);
        handled_ = 0;
        return std::nullopt;
    }
    std::string line = received_.substr(handled_, end - handled_);
    handled_ = end + 1;
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();  // a line from a terminal tool
    }
    return line;
}

bool ClientConnection::overflowing() const {
    const auto lastBreak = received_.rfind('\n');
    const std::size_t tail = lastBreak == std::string::npos || lastBreak < handled_
                                 ? received_.size() - handled_
                                 : received_.size() - lastBreak - 1;
    return tail > maximumLineLength || received_.size() - handled_ > maximumUnhandled;
}

bool ClientConnection::sendLine(const std::string& line) {
    const std::string bytes = line + "\n";
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL: a client that went away is a closed connection, not a SIGPIPE.
        const ssize_t n =
            ::send(descriptor_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n >= 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            return false;
        }
        pollfd writable{descriptor_, POLLOUT, 0};
        if (::poll(&writable, 1, sendTimeoutMs) <= 0) {
            return false;
        }
    }
    return true;
}

}  // namespace automation
