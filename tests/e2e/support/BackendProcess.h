#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

// The real program fenwo-backend beside the test program, serving on a free loopback port
// with its data (accounts, certificate authority, outbox) in a folder of the test's. Its
// console lines are read as they come; the first is the port. The least password cost keeps
// its hashing quick. A process still running when this is destroyed is killed.
class BackendProcess {
  public:
    explicit BackendProcess(std::filesystem::path dataDirectory);
    ~BackendProcess();
    BackendProcess(const BackendProcess&) = delete;
    BackendProcess& operator=(const BackendProcess&) = delete;

    int port() const { return port_; }
    // The authority that issued its certificate for the app's backend host.
    std::filesystem::path authorityFile() const;
    // Waits (30 s at most) until it has printed this console line (one per request once
    // answered, "POST /user/login 200"); false when it has not.
    bool waitForConsoleLine(const std::string& line) const;

    // The six-digit code of the newest message in the outbox addressed to `email`; empty
    // when there is none.
    std::string latestResetCode(const std::string& email) const;

    // Ends it with SIGTERM and answers its exit status (-1 when a signal ended it).
    int stop();

  private:
    void readConsole();

    std::filesystem::path dataDirectory_;
    pid_t pid_ = -1;
    bool stopped_ = false;
    int port_ = 0;
    FILE* output_ = nullptr;
    std::thread reader_;
    mutable std::mutex mutex_;
    mutable std::condition_variable linesAdded_;
    std::vector<std::string> lines_;
    bool outputEnded_ = false;
};

}  // namespace e2e
