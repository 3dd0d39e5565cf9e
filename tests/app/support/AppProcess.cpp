/*
 * Starts the app's executable as a child process with a chosen environment and with stdout sent to
 * a file. It then watches the child through /proc: whether a thread named "fenwo-signals" exists,
 * whether every thread sleeps, and how many voluntary context switches its threads have made.
 * waitForExit reaps the child and marks it exited. Otherwise the destructor kills and reaps it.
 */
#include "app/support/AppProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

#include "foundation/storage/FileLocations.h"

namespace testsupport {

namespace {

std::string firstLine(const std::filesystem::path& file) {
    std::string line;
    // Empty when the file cannot be read, for instance once the thread or the process is gone.
    std::getline(std::ifstream(file), line);
    return line;
}

// Calls visit with each thread's /proc directory; true when there was any.
bool forEachThread(pid_t pid, const std::function<void(const std::filesystem::path&)>& visit) {
    // A vanished process makes the iterator fail without throwing, so no thread is visited and the
    // result is false.
    std::error_code ignored;
    bool any = false;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ignored)) {
        visit(task.path());
        any = true;
    }
    return any;
}

bool waitFor(const std::function<bool()>& condition) {
    // Polls the condition every millisecond and gives up with false after 20 seconds.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= giveUp) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace

AppProcess::AppProcess(const std::filesystem::path& dataHome, const Environment& environment,
                       Screen screen, const std::filesystem::path& output) {
    const auto executable = foundation::FileLocations::executableDirectory() / "fenwo";
    // The child's environment is made here: between fork and exec a child of a process with
    // threads may only make async-signal-safe calls, which setenv is not.
    Environment changes = environment;
    // XDG_DATA_HOME joins the caller's changes, so any inherited value is dropped from the child's
    // environment.
    changes.emplace_back("XDG_DATA_HOME", dataHome.string());
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        // The variable's name is the text before the first '='.
        const auto name = text.substr(0, text.find('='));
        const bool replaced =
            std::any_of(changes.begin(), changes.end(),
                        [&name](const auto& change) { return change.first == name; });
        // Without a screen the app runs without a window, whatever desktop the tests run on.
        const bool display = name == "DISPLAY" || name == "WAYLAND_DISPLAY";
        // An inherited variable is kept unless a change replaces it. DISPLAY and WAYLAND_DISPLAY
        // are kept only for Screen::display.
        if (!replaced && (screen == Screen::display || !display)) {
            entries.push_back(text);
        }
    }
    for (const auto& [name, value] : changes) {
        entries.push_back(name + "=" + value);
    }
    // envp points into entries, which live until the constructor returns, and the child gets them
    // through fork. With envp, argv and the output path all built beforehand, the child only calls
    // open, dup2, execve and _exit.
    std::vector<char*> envp;
    for (auto& entry : entries) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>("fenwo"), nullptr};
    const std::string outputPath = output.string();

    pid_ = fork();
    if (pid_ < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid_ == 0) {
        // The child creates or truncates the output file and makes it its stdout. Exit code 126
        // reports that this failed, and 127 that execve failed.
        const int out = open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || dup2(out, STDOUT_FILENO) < 0) {
            _exit(126);
        }
        execve(executable.c_str(), argv, envp.data());
        _exit(127);
    }
}

AppProcess::~AppProcess() {
    // A child not yet reaped is killed and waited for, so it does not outlive the object.
    if (!exited_) {
        kill(pid_, SIGKILL);
        waitForExit();
    }
}

bool AppProcess::waitUntilHandlingSignals() const {
    return waitFor([this] {
        bool handling = false;
        forEachThread(pid_, [&](const std::filesystem::path& thread) {
            // True once any thread's name reads "fenwo-signals".
            handling = handling || firstLine(thread / "comm") == "fenwo-signals";
        });
        return handling;
    });
}

bool AppProcess::waitUntilAsleep() const {
    return waitFor([this] {
        bool asleep = true;
        const bool any = forEachThread(pid_, [&](const std::filesystem::path& thread) {
            // "pid (name) state ...": the name may hold spaces and parentheses.
            const auto stat = firstLine(thread / "stat");
            // The state letter follows ") ", so it is read two characters past the last ')'. 'S'
            // means an interruptible sleep.
            const auto nameEnd = stat.rfind(')');
            asleep = asleep && nameEnd != std::string::npos && nameEnd + 2 < stat.size() &&
                     stat[nameEnd + 2] == 'S';
        });
        // At least one thread must be found, so a vanished process never counts as asleep.
        return any && asleep;
    });
}

std::uint64_t AppProcess::voluntaryContextSwitches() const {
    std::uint64_t total = 0;
    forEachThread(pid_, [&](const std::filesystem::path& thread) {
        std::ifstream status(thread / "status");
        const std::string key = "voluntary_ctxt_switches:";
        for (std::string line; std::getline(status, line);) {
            // rfind from position 0 matches only at the start, so this is a prefix test for the
            // key.
            if (line.rfind(key, 0) == 0) {
                total += std::stoull(line.substr(key.size()));
            }
        }
    });
    return total;
}

void AppProcess::signal(int number) const {
    kill(pid_, number);
}

int AppProcess::waitForExit() {
    int status = 0;
    // waitpid is retried only when a signal interrupts it. exited_ is then set and the raw wait
    // status is returned.
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    exited_ = true;
    return status;
}

}  // namespace testsupport
