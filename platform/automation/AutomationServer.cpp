/*
 * Serves the automation channel from the main run loop, with no thread of its own. listen checks
 * the path, replaces only a stale socket file, binds with an owner-only mask, makes a timerfd and
 * records the socket file's inode; start then adds both descriptors as loop sources and adds a
 * before-waiting observer. accept adds clients, receive reads their bytes, and serve hands whole
 * lines to the CommandHandler until one starts a wait. After each loop pass, checkWaits answers
 * the waits whose condition holds or whose deadline has passed. answer then queues serve as a
 * main-queue task, and armTimer keeps the timer on the nearest deadline. The callbacks hold only
 * weak pointers, so once the server is destroyed they do nothing.
 */
#include "automation/AutomationServer.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/timerfd.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "automation/MemoryClipboard.h"
#include "dispatch/MainQueue.h"
#include "dispatch/RunLoop.h"

namespace automation {

using Clock = std::chrono::steady_clock;

namespace {

// Callers set errno before calling this, since strerror(errno) supplies the message's last part.
std::runtime_error listenError(const std::filesystem::path& path, const char* step) {
    return std::runtime_error(std::string(AutomationServer::socketVariable) + ": cannot " + step +
                              " " + path.string() + ": " + std::strerror(errno));
}

}  // namespace

std::shared_ptr<AutomationServer> AutomationServer::listen(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = path.string();
    // The path and its terminating null must fit in sun_path, so a name of sizeof(sun_path)
    // characters is refused; an empty name is refused too, and both report ENAMETOOLONG.
    if (name.empty() || name.size() >= sizeof(address.sun_path)) {
        errno = ENAMETOOLONG;
        throw listenError(path, "listen at");
    }
    // Copies the terminating null as well, which is why the length check above leaves room for it.
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);

    // A socket file outlives the process that made it; another kind of file is not ours to
    // remove.
    struct stat existing {};
    // lstat judges a symbolic link at the path by the link itself, not by what it points to.
    if (::lstat(name.c_str(), &existing) == 0) {
        if (!S_ISSOCK(existing.st_mode)) {
            errno = EEXIST;
            throw listenError(path, "replace");
        }
        ::unlink(name.c_str());
    }

    // Non-blocking, so the loop in accept ends with EAGAIN instead of blocking the main thread.
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener < 0) {
        throw listenError(path, "make a socket for");
    }
    // Whoever reaches the socket drives the app: only its owner may.
    const mode_t oldMask = ::umask(0077);
    // The mask is restored right after bind, because umask applies to every file the process
    // creates.
    const int bound =
        ::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    ::umask(oldMask);
    // errno is saved before close, which may overwrite it, so the message names the failing step's
    // error.
    if (bound != 0 || ::listen(listener, 8) != 0) {
        const int reason = errno;
        ::close(listener);
        errno = reason;
        throw listenError(path, "listen at");
    }
    struct stat made {};
    // The second lstat records the inode of the file bind just made; the destructor compares it
    // against this value.
    const int timer = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (timer < 0 || ::lstat(name.c_str(), &made) != 0) {
        const int reason = errno;
        ::close(listener);
        // On this failure the listener, any timer and the new socket file are all removed, so
        // nothing is left behind.
        if (timer >= 0) {
            ::close(timer);
        }
        ::unlink(name.c_str());
        errno = reason;
        throw listenError(path, "make a timer for");
    }
    std::shared_ptr<AutomationServer> server(
        new AutomationServer(path, listener, timer, made.st_ino));
    // start calls shared_from_this, so it can only run once a shared_ptr owns the server; the
    // private constructor makes listen the only way to build one.
    server->start();
    return server;
}

// An empty value counts as unset, so a launcher can turn the channel off by clearing the variable.
std::shared_ptr<AutomationServer> AutomationServer::listenFromEnvironment() {
    const char* path = std::getenv(socketVariable);
    if (path == nullptr || *path == '\0') {
        return nullptr;
    }
    return listen(path);
}

AutomationServer::AutomationServer(std::filesystem::path path, int listener, int timer, ino_t file)
    : path_(std::move(path)),
      listener_(listener),
      timer_(timer),
      file_(file),
      handler_(std::make_shared<MemoryClipboard>()) {}

void AutomationServer::start() {
    // Weak pointers keep the loop's sources and its observer from holding the server alive.
    std::weak_ptr<AutomationServer> weak = shared_from_this();
    dispatch::RunLoop::addSource(listener_, [weak] {
        if (auto server = weak.lock()) {
            server->accept();
        }
    });
    // Reading the timerfd resets its expiration count, so the descriptor stops being readable
    // until the next deadline.
    dispatch::RunLoop::addSource(timer_, [weak] {
        if (auto server = weak.lock()) {
            std::uint64_t expirations = 0;
            // The timer's count is only consumed; the pass that follows answers the waits.
            [[maybe_unused]] auto n = ::read(server->timer_, &expirations, sizeof(expirations));
        }
    });
    // Observers stay for the life of the process; this one does nothing once the server
    // is gone.
    dispatch::RunLoop::addBeforeWaitingObserver([weak] {
        if (auto server = weak.lock()) {
            server->checkWaits();
        }
    });
}

// Each source is removed before its descriptor closes, so the loop never waits on a closed or
// reused descriptor.
AutomationServer::~AutomationServer() {
    for (const auto& client : clients_) {
        dispatch::RunLoop::removeSource(client->descriptor());
    }
    clients_.clear();
    dispatch::RunLoop::removeSource(listener_);
    dispatch::RunLoop::removeSource(timer_);
    ::close(listener_);
    ::close(timer_);
    struct stat current {};
    // The inode check leaves alone a socket file that a later server bound at the same path.
    if (::lstat(path_.c_str(), &current) == 0 && current.st_ino == file_) {
        ::unlink(path_.c_str());
    }
}

void AutomationServer::accept() {
    // Accepts until none are left, because a single readiness wake-up may stand for several
    // connections.
    for (;;) {
        const int descriptor = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (descriptor < 0) {
            return;  // none left (EAGAIN), or one that gave up before it was taken
        }
        auto client = std::make_shared<ClientConnection>(descriptor);
        clients_.push_back(client);
        std::weak_ptr<AutomationServer> weakServer = shared_from_this();
        std::weak_ptr<ClientConnection> weakClient = client;
        // The callback holds the client only weakly, so erasing it from clients_ in drop lets its
        // destructor close the descriptor.
        dispatch::RunLoop::addSource(descriptor, [weakServer, weakClient] {
            auto server = weakServer.lock();
            auto client = weakClient.lock();
            if (server && client) {
                server->receive(client);
            }
        });
    }
}

void AutomationServer::receive(const std::shared_ptr<ClientConnection>& client) {
    if (!client->receive()) {
        // A client may send its requests and close its end at once: they are still
        // answered. A closed end stays readable, so it leaves the loop's wait now.
        dispatch::RunLoop::removeSource(client->descriptor());
        client->closedByPeer = true;
    }
    serve(client);
}

void AutomationServer::serve(const std::shared_ptr<ClientConnection>& client) {
    // A handler that runs the loop can come back here for the same client; the outer call is still
    // reading lines.
    if (client->serving) {
        return;  // the loop ran inside a request; the outer call takes the new lines
    }
    client->serving = true;
    // Once a wait is pending the loop stops, and the lines behind it stay in the buffer until
    // answer resumes serving.
    while (!client->pendingWait()) {
        auto line = client->nextLine();
        if (!line) {
            break;
        }
        if (line->find_first_not_of(" \t") == std::string::npos) {
            continue;  // a blank line is no request
        }
        CommandHandler::Reply reply = handler_.handle(*line);
        if (reply.wait) {
            // The timeout is in seconds as a double; for example, 2.5 gives a deadline 2.5 s after
            // now.
            const auto timeout = std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(reply.timeout));
            client->pendingWait() =
                ClientConnection::PendingWait{std::move(*reply.wait), Clock::now() + timeout};
            armTimer();
            break;
        }
        // A compact dump with no indentation keeps each answer on a single line of the protocol.
        if (!client->sendLine(reply.answer.dump(-1, ' ', false,
                                                foundation::JSONValue::error_handler_t::replace))) {
            // serving is cleared before the drop so that the flag is not left set.
            client->serving = false;
            drop(client);
            return;
        }
    }
    client->serving = false;
    // An overflowing client gets a failure answer and is dropped even if earlier lines were
    // answered.
    if (client->overflowing()) {
        client->sendLine(CommandHandler::failure("The request line is too long.").dump());
        drop(client);
    } else if (client->closedByPeer && !client->pendingWait()) {
        drop(client);
    }
}

void AutomationServer::drop(const std::shared_ptr<ClientConnection>& client) {
    dispatch::RunLoop::removeSource(client->descriptor());
    std::erase(clients_, client);
    // The dropped client's wait may have set the nearest deadline, so the timer is set again.
    armTimer();
}

void AutomationServer::answer(const std::shared_ptr<ClientConnection>& client,
                              const foundation::JSONValue& answer) {
    if (!client->sendLine(answer.dump())) {
        drop(client);
        return;
    }
    // The lines queued behind the wait are handled in a task of their own: requests run
    // app code, which is not for the middle of the loop's observers.
    std::weak_ptr<AutomationServer> weakServer = shared_from_this();
    std::weak_ptr<ClientConnection> weakClient = client;
    dispatch::MainQueue::shared().async([weakServer, weakClient] {
        auto server = weakServer.lock();
        auto client = weakClient.lock();
        if (server && client) {
            server->serve(client);
        }
    });
}

void AutomationServer::checkWaits() {
    const auto window = uikit::Window::keyWindow();
    const auto now = Clock::now();
    bool finished = false;
    // Iterates over a copy, because answer may drop a client and so erase it from clients_.
    for (const auto& client : std::vector(clients_)) {
        auto& wait = client->pendingWait();
        if (!wait) {
            continue;
        }
        // With no key window no condition holds, so such waits end only at their deadline.
        const bool holds = window && wait->condition.holds(window);
        // For example, a wait whose condition is still false and whose deadline is 1 s away is
        // skipped on this pass.
        if (!holds && now < wait->deadline) {
            continue;
        }
        wait.reset();
        finished = true;
        answer(client, holds ? CommandHandler::success() : CommandHandler::failure("timed out"));
    }
    if (finished) {
        armTimer();
    }
}

void AutomationServer::armTimer() {
    std::optional<Clock::time_point> nearest;
    for (const auto& client : clients_) {
        if (const auto& wait = client->pendingWait()) {
            nearest = nearest ? std::min(*nearest, wait->deadline) : wait->deadline;
        }
    }
    // A zeroed setting disarms the timer when no wait is under way; it_interval stays zero, so the
    // timer fires once.
    itimerspec setting{};
    if (nearest) {
        // At least a nanosecond: a zero setting would disarm it.
        const auto left =
            std::max(std::chrono::nanoseconds(1),
                     std::chrono::duration_cast<std::chrono::nanoseconds>(*nearest - Clock::now()));
        // For example, 1.5 s left is 1'500'000'000 ns, giving tv_sec 1 and tv_nsec 500'000'000.
        setting.it_value.tv_sec = static_cast<time_t>(left.count() / 1'000'000'000);
        setting.it_value.tv_nsec = static_cast<long>(left.count() % 1'000'000'000);
    }
    ::timerfd_settime(timer_, 0, &setting, nullptr);
}

}  // namespace automation
