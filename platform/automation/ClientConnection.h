#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "automation/WaitCondition.h"

namespace automation {

// One client of the channel: its socket (non-blocking), the bytes read but not yet handled,
// and the wait whose answer it is owed. Requests are answered in order, so while a wait is
// under way the lines after it stay queued.
class ClientConnection {
  public:
    // A line longer than this is no request, and a client never has this much unhandled
    // (it sends faster than it reads its answers): either is answered and dropped.
    static constexpr std::size_t maximumLineLength = 1 << 20;
    static constexpr std::size_t maximumUnhandled = 4 << 20;

    explicit ClientConnection(int descriptor);
    ~ClientConnection();
    ClientConnection(const ClientConnection&) = delete;
    ClientConnection& operator=(const ClientConnection&) = delete;

    int descriptor() const { return descriptor_; }

    // Reads all that has arrived (so the run loop does not wake again for it), or until
    // overflowing. False when the client has closed its end or failed.
    bool receive();
    // The next whole line (without its line break), if one has arrived.
    std::optional<std::string> nextLine();
    // True when the bytes after the last line break exceed maximumLineLength, or all the
    // bytes not handled exceed maximumUnhandled.
    bool overflowing() const;
    // Writes the line and a line break, waiting (a few seconds at most) for a client that
    // reads slowly. False when the client does not take it.
    bool sendLine(const std::string& line);

    struct PendingWait {
        WaitCondition condition;
        std::chrono::steady_clock::time_point deadline;
    };
    std::optional<PendingWait>& pendingWait() { return pendingWait_; }

    // Set while its lines are being handled, so a handler that runs the loop inside does not
    // handle the next ones out of turn.
    bool serving = false;
    // Set once the client has closed its end: it is dropped when its last answer is sent.
    bool closedByPeer = false;

  private:
    int descriptor_;
    std::string received_;
    std::size_t handled_ = 0;  // the bytes of received_ already taken as lines
    std::optional<PendingWait> pendingWait_;
};

}  // namespace automation
