#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "automation/ClientConnection.h"
#include "automation/CommandHandler.h"

namespace automation {

// The automation channel: tests and people drive the running app over a Unix stream socket,
// one JSON request per line and one answer per line, in order (the protocol is described
// in docs/architecture.md, "Automation"). Everything runs on the main run loop: the
// listening socket and each client join its wait as sources, so nothing blocks it. A wait
// is answered after the pass in which its condition holds (a before-waiting observer checks
// it), or when a timer descriptor says its timeout has passed.
//
// Main thread only. Clients may come and go; each is served in turn.
class AutomationServer : public std::enable_shared_from_this<AutomationServer> {
  public:
    // The variable a launcher sets to the socket's path.
    static constexpr const char* socketVariable = "FENWO_AUTOMATION_SOCKET";

    // Listens at the path, replacing a socket file left by an earlier run (but no other kind
    // of file). Throws std::runtime_error, naming the path, when it cannot.
    static std::shared_ptr<AutomationServer> listen(const std::filesystem::path& path);
    // Listens where the launcher's variable says; null when it is unset or empty.
    static std::shared_ptr<AutomationServer> listenFromEnvironment();

    // Stops listening, drops the clients and removes the socket file, unless another has
    // replaced it since.
    ~AutomationServer();
    AutomationServer(const AutomationServer&) = delete;
    AutomationServer& operator=(const AutomationServer&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    AutomationServer(std::filesystem::path path, int listener, int timer, ino_t file);
    void start();

    void accept();
    void receive(const std::shared_ptr<ClientConnection>& client);
    // Handles the client's queued lines until a wait starts or none is left.
    void serve(const std::shared_ptr<ClientConnection>& client);
    void drop(const std::shared_ptr<ClientConnection>& client);
    void answer(const std::shared_ptr<ClientConnection>& client,
                const foundation::JSONValue& answer);
    // After each pass of the loop: answers the waits whose condition holds or whose
    // timeout has passed.
    void checkWaits();
    // Sets the timer to the nearest deadline of a wait under way (or off).
    void armTimer();

    std::filesystem::path path_;
    int listener_;
    int timer_;
    ino_t file_;  // the socket file's inode, to tell it from a later server's
    CommandHandler handler_;
    std::vector<std::shared_ptr<ClientConnection>> clients_;
};

}  // namespace automation
