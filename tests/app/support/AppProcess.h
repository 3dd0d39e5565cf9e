#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// The real executable "fenwo" beside the test program, started as a process of its own with
// its data under the given directory (XDG_DATA_HOME) and its standard output discarded. It
// runs without a window unless asked to show one on the test's display, whatever desktop the
// tests run under. A process still running when this is destroyed is killed.
class AppProcess {
  public:
    using Environment = std::vector<std::pair<std::string, std::string>>;
    enum class Screen { none, display };

    // `environment` adds variables to (or replaces them in) the test's own; `output` is the
    // file its standard output goes to.
    explicit AppProcess(const std::filesystem::path& dataHome, const Environment& environment = {},
                        Screen screen = Screen::none,
                        const std::filesystem::path& output = "/dev/null");
    ~AppProcess();
    AppProcess(const AppProcess&) = delete;
    AppProcess& operator=(const AppProcess&) = delete;

    pid_t pid() const { return pid_; }
    // Waits (20 s at most) until the app handles SIGINT and SIGTERM: its thread
    // "fenwo-signals" starts once they are blocked. False when it did not.
    bool waitUntilHandlingSignals() const;
    // Waits (20 s at most) until every thread of the app is asleep. False when they were not.
    bool waitUntilAsleep() const;
    // The voluntary context switches of all its threads so far: each is one time a thread
    // went to sleep, so an idle app's count stands still.
    std::uint64_t voluntaryContextSwitches() const;

    void signal(int number) const;
    // Waits for the process to end and returns its wait status.
    int waitForExit();

  private:
    pid_t pid_;
    bool exited_ = false;
};

}  // namespace testsupport
