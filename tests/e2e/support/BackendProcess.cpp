/*
 * Starts the backend executable as a child process for end-to-end tests and reads what it prints.
 * The constructor forks, points the child's standard output at a pipe and runs the program with
 * port 0 and the minimum password cost. The first printed line must be the port; after that, a
 * reader thread collects each further line into lines_ and wakes waitForConsoleLine. stop sends
 * SIGTERM and reaps the child; otherwise the destructor kills it. The destructor then joins the
 * reader once the pipe ends and closes the stream. latestResetCode reads the outbox the backend
 * writes in its data directory.
 */
#include "e2e/support/BackendProcess.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "foundation/storage/FileLocations.h"

namespace e2e {

namespace {

// The next line of the stream without its newline; none at its end.
std::optional<std::string> nextLine(FILE* stream) {
    char* text = nullptr;
    std::size_t capacity = 0;
    // getline allocates and grows the buffer; it is freed below on every path, including end of
    // file.
    const ssize_t length = getline(&text, &capacity, stream);
    std::optional<std::string> line;
    if (length >= 0) {
        line = std::string(text, static_cast<std::size_t>(length));
        // A last line without a newline keeps all its characters.
        if (!line->empty() && line->back() == '\n') {
            line->pop_back();
        }
    }
    std::free(text);
    return line;
}

// The port a line names; 0 when it is not a port number.
int portIn(const std::string& line) {
    // At most five characters, all digits, so stoi cannot throw. "70000" passes this check and
    // fails the range check. "", "80a" and "0" all give 0, which the constructor treats as
    // failure.
    if (line.empty() || line.size() > 5 ||
        !std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return 0;
    }
    const int port = std::stoi(line);
    return port <= 65535 ? port : 0;
}

// The six digits after "code is " in a message; empty when there are none.
std::string codeIn(const std::string& message) {
    const std::string lead = "code is ";
    const auto at = message.find(lead);
    // At least six characters must follow the lead, otherwise substr would return fewer.
    if (at == std::string::npos || message.size() < at + lead.size() + 6) {
        return "";
    }
    const std::string code = message.substr(at + lead.size(), 6);
    const bool digits =
        std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
    return digits ? code : "";
}

std::string contentsOf(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::stringstream contents;
    contents << stream.rdbuf();
    return contents.str();
}

}  // namespace

BackendProcess::BackendProcess(std::filesystem::path dataDirectory)
    : dataDirectory_(std::move(dataDirectory)) {
    // The executable is looked for beside the test binary.
    const auto executable = foundation::FileLocations::executableDirectory() / "fenwo-backend";
    const std::string data = dataDirectory_.string();
    // execv takes a null-terminated array of non-const pointers; data stays alive until the exec.
    char* argv[] = {const_cast<char*>("fenwo-backend"),
                    const_cast<char*>("--data-dir"),
                    const_cast<char*>(data.c_str()),
                    const_cast<char*>("--port"),
                    const_cast<char*>("0"),
                    const_cast<char*>("--password-cost"),
                    const_cast<char*>("minimum"),
                    nullptr};
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        throw std::runtime_error("backend: no pipe");
    }
    pid_ = fork();
    if (pid_ < 0) {
        throw std::runtime_error("backend: fork failed");
    }
    if (pid_ == 0) {
        // In the child, standard output becomes the pipe's write end, and both original ends are
        // closed.
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execv(executable.c_str(), argv);
        // _exit skips the parent's exit handlers and stdio flushing. If the exec fails, the child
        // ends, the parent reads end of file and reports no port.
        _exit(127);
    }
    // The parent drops its write end, so end of file arrives once the child's output closes.
    close(pipeEnds[1]);
    output_ = fdopen(pipeEnds[0], "r");

    // The first line is the port; the program ends instead when it cannot serve.
    const auto first = nextLine(output_);
    port_ = first ? portIn(*first) : 0;
    if (port_ == 0) {
        // The destructor does not run when the constructor throws, so the child is reaped and the
        // stream closed here.
        stop();
        std::fclose(output_);
        throw std::runtime_error("backend: did not report its port (first line \"" +
                                 first.value_or("") + "\")");
    }
    // Read on, so that its console never fills the pipe and blocks it.
    reader_ = std::thread([this] { readConsole(); });
}

BackendProcess::~BackendProcess() {
    if (!stopped_) {
        // Without an earlier stop, the child is killed outright and reaped so no zombie remains.
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    // The join waits until the reader sees end of file, which follows the child's death.
    if (reader_.joinable()) {
        reader_.join();
    }
    // Closed only after the reader has finished with it.
    std::fclose(output_);
}

std::filesystem::path BackendProcess::authorityFile() const {
    return dataDirectory_ / "tls" / "authority.pem";
}

bool BackendProcess::waitForConsoleLine(const std::string& line) const {
    std::unique_lock lock(mutex_);
    const auto seen = [&] { return std::find(lines_.begin(), lines_.end(), line) != lines_.end(); };
    // Waits at most 30 seconds and returns early once the output has ended; the predicate absorbs
    // spurious wakeups.
    linesAdded_.wait_for(lock, std::chrono::seconds(30), [&] { return outputEnded_ || seen(); });
    // Checks again, since the wait may have ended by timeout or by end of output.
    return seen();
}

std::string BackendProcess::latestResetCode(const std::string& email) const {
    std::vector<std::filesystem::path> messages;
    std::error_code ignored;
    for (const auto& entry :
         std::filesystem::directory_iterator(dataDirectory_ / "outbox", ignored)) {
        messages.push_back(entry.path());
    }
    // The names begin with the time sent and a running number: their order is the sending's.
    std::sort(messages.begin(), messages.end());
    // Newest first: the first message to this address decides, even when it holds no code.
    for (auto message = messages.rbegin(); message != messages.rend(); ++message) {
        const std::string text = contentsOf(*message);
        if (text.rfind("To: " + email + "\n", 0) == 0) {
            return codeIn(text);
        }
    }
    return "";
}

int BackendProcess::stop() {
    kill(pid_, SIGTERM);
    int status = 0;
    // Retries a wait interrupted by a signal.
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    stopped_ = true;
    // -1 when the child ended by a signal rather than by exiting.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BackendProcess::readConsole() {
    while (auto line = nextLine(output_)) {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(*line));
        // Notifies under the lock, so a waiter cannot miss a line between its check and its wait.
        linesAdded_.notify_all();
    }
    std::lock_guard lock(mutex_);
    // Lets waiters stop waiting once the child's output is closed.
    outputEnded_ = true;
    linesAdded_.notify_all();
}

}  // namespace e2e
