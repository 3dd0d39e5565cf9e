/*
 * Runs the fenwo-backend executable, found in the test program's own directory, as a child process
 * and checks four things: how it handles its command line, what it prints when it starts, the key
 * files it writes, and how it stops on a signal. Program forks and execs the executable with its
 * stdout connected to a pipe and its stderr redirected to a file. line and rest read the pipe in
 * the parent until end of file, wait reaps the child, and the destructor kills and reaps a child
 * that was never waited for. Tests read all output, or send a signal, before calling wait, because
 * wait blocks until the process exits.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "account/Backend.h"
#include "backend/support/RunningBackend.h"
#include "foundation/net/NetworkEnvironment.h"
#include "foundation/storage/FileLocations.h"
#include "platform/support/TemporaryDirectory.h"

namespace {

using backendtest::readFile;

// The real fenwo-backend program, its standard output read line by line through a pipe and
// its standard error kept in a file.
class Program {
  public:
    Program(const std::vector<std::string>& arguments, const std::filesystem::path& errors) {
        int pipeEnds[2];
        // pipeEnds[0] is the read end the parent keeps, and pipeEnds[1] is the write end that
        // becomes the child's stdout.
        if (pipe(pipeEnds) != 0) {
            throw std::runtime_error("no pipe");
        }
        const auto executable = foundation::FileLocations::executableDirectory() / "fenwo-backend";
        pid_ = fork();
        // Only the child runs this branch. Each failure ends it with _exit, so it never returns
        // into the test's code.
        if (pid_ == 0) {
            // The child's copy of the write end becomes stdout and both original descriptors are
            // closed. Once the child exits, nothing holds the write end from the child's side.
            dup2(pipeEnds[1], STDOUT_FILENO);
            close(pipeEnds[0]);
            close(pipeEnds[1]);
            // Status 126 marks a stderr file that could not be opened, as distinct from 127, which
            // marks a failed execv.
            if (freopen(errors.c_str(), "w", stderr) == nullptr) {
                _exit(126);
            }
            // argv[0] is the bare program name, since execv takes the path separately. The vector
            // ends with the null pointer that execv requires.
            std::vector<char*> argv{const_cast<char*>("fenwo-backend")};
            for (const auto& argument : arguments) {
                argv.push_back(const_cast<char*>(argument.c_str()));
            }
            argv.push_back(nullptr);
            execv(executable.c_str(), argv.data());
            _exit(127);
        }
        // The parent must close its own write end as well, or getline would never reach end of
        // file after the child exits.
        close(pipeEnds[1]);
        // fdopen wraps the read end in a FILE so that line can use getline. The destructor's
        // fclose also closes the descriptor.
        output_ = fdopen(pipeEnds[0], "r");
    }
    ~Program() {
        // Only a child that was started and not yet reaped is killed. The waitpid after SIGKILL
        // reaps it so no zombie is left.
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        std::fclose(output_);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The next line of output without its newline; none at the end of the output.
    std::optional<std::string> line() {
        // getline allocates the buffer when text is null and capacity is zero. The buffer is freed
        // whether or not a line was read.
        char* text = nullptr;
        std::size_t capacity = 0;
        const ssize_t length = getline(&text, &capacity, output_);
        std::optional<std::string> result;
        // A negative length means end of file or a read error, and both give no line. The last
        // line may lack its newline, so the newline is removed only when present.
        if (length >= 0) {
            result = std::string(text, static_cast<std::size_t>(length));
            if (!result->empty() && result->back() == '\n') {
                result->pop_back();
            }
        }
        std::free(text);
        return result;
    }
    // Every line still to come.
    std::vector<std::string> rest() {
        std::vector<std::string> lines;
        // Blocks until the child's stdout is closed, which normally happens when it exits.
        while (auto next = line()) {
            lines.push_back(*next);
        }
        return lines;
    }
    void signal(int number) { kill(pid_, number); }
    // The exit status; -1 when it did not exit by itself.
    int wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        waited_ = true;
        // A process ended by a signal, such as the destructor's SIGKILL, gives -1 rather than a
        // status.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = -1;
    bool waited_ = false;
    FILE* output_ = nullptr;
};

TEST(ProgramTest, ArgumentsThatCannotBeUsedEndItWithStatus2AndTheReason) {
    testsupport::TemporaryDirectory scratch;
    const std::string dir = (scratch.path() / "data").string();
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // The message on the first stderr line is checked exactly, and every case must also print the
    // usage line. In the third case only a port is given, yet the message names --data-dir, so the
    // missing directory is reported first.
    const Case cases[] = {
        {{}, "fenwo-backend: --data-dir DIR is required"},
        {{"--data-dir", dir}, "fenwo-backend: --port PORT is required"},
        {{"--port", "0"}, "fenwo-backend: --data-dir DIR is required"},
        {{"--data-dir", dir, "--port"}, "fenwo-backend: --port needs a value"},
        {{"--data-dir", dir, "--port", "http"},
         "fenwo-backend: --port takes a number from 0 to 65535, not \"http\""},
        {{"--data-dir", dir, "--port", "65536"},
         "fenwo-backend: --port takes a number from 0 to 65535, not \"65536\""},
        {{"--data-dir", dir, "--port", "1", "--port", "2"}, "fenwo-backend: --port is given twice"},
        {{"--data-dir", dir, "--port", "0", "--verbose"},
         "fenwo-backend: unknown argument \"--verbose\""},
        {{"--data-dir", dir, "--port", "0", "--password-cost", "low"},
         "fenwo-backend: --password-cost is interactive, moderate or minimum, not \"low\""},
    };
    // All cases share one file. freopen with "w" truncates it for each run, so readFile sees only
    // the latest child's errors.
    const auto errors = scratch.path() / "stderr";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Program program(c.arguments, errors);
        // Refused arguments print nothing on stdout, not even a port.
        EXPECT_EQ(program.rest(), std::vector<std::string>{});
        EXPECT_EQ(program.wait(), 2);
        // wait comes before the file is read, so the child has finished writing to stderr.
        const std::string text = readFile(errors);
        EXPECT_EQ(text.substr(0, text.find('\n')), c.message);
        EXPECT_NE(text.find("usage: fenwo-backend --data-dir DIR --port PORT"), std::string::npos);
    }
    // No refused run creates the data directory, not even one that names a valid --data-dir.
    EXPECT_FALSE(std::filesystem::exists(dir));
}

// Started as the run script starts it: the first line is the port, the app's requests reach
// it there, and an interrupt or a termination ends it with status 0. The second run, on the
// same folder, still has the account and the authority.
TEST(ProgramTest, ItServesOnThePortItPrintsFirstAndEndsCleanlyOnASignal) {
    testsupport::TemporaryDirectory scratch;
    const auto dir = scratch.path() / "data";
    // Kept from the first run, so the second run on the same directory can be shown to reuse the
    // certificate authority.
    std::string authority;
    for (int signalNumber : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signalNumber);
        // --port 0 lets the backend pick a free port, which it prints as its first line.
        Program program({"--data-dir", dir.string(), "--port", "0", "--password-cost", "minimum"},
                        scratch.path() / "stderr");
        const auto first = program.line();
        ASSERT_TRUE(first);
        const int port = std::stoi(*first);
        // Converting back with to_string rejects a line with extra text, such as "8080 ready",
        // which stoi alone would accept as 8080.
        EXPECT_EQ(std::to_string(port), *first);
        EXPECT_GT(port, 0);

        const auto tls = dir / "tls";
        for (const char* key : {"authority-key.pem", "server-key.pem"}) {
            // Masking with perms::all drops every bit except the read, write and execute bits, and
            // the result must be exactly owner read and write.
            EXPECT_EQ(
                std::filesystem::status(tls / key).permissions() & std::filesystem::perms::all,
                std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
                << key;
        }
        // Remembered on the first run only. The check below then proves that the second run did
        // not generate a new authority.
        if (authority.empty()) {
            authority = readFile(tls / "authority.pem");
        }
        EXPECT_EQ(readFile(tls / "authority.pem"), authority);

        auto& network = foundation::NetworkEnvironment::shared();
        // Points the app's backend host name at the local port and trusts the backend's own
        // authority, so the request travels the app's real TLS path. reset follows the single
        // request, before any check that could fail.
        network.mapHost("api.fenwo.example", 443, "127.0.0.1", port);
        network.addTrustedCertificate(authority);
        const auto answer =
            backendtest::send(makeBackendJSONRequest("/register", {{"email", "ann@example.com"},
                                                                   {"username", "ann"},
                                                                   {"password", "correct horse"},
                                                                   {"device_id", ""},
                                                                   {"name", "ann"}}));
        network.reset();
        // Made on the first run; already there on the second.
        EXPECT_EQ(answer.status, signalNumber == SIGINT ? 200 : 422) << answer.body;

        // The same signal that names this pass is the one that stops it. rest then collects
        // everything printed up to exit.
        program.signal(signalNumber);
        const auto lines = program.rest();
        EXPECT_EQ(program.wait(), 0);
        ASSERT_FALSE(lines.empty());
        // The last line names the signal that stopped the program: SIGINT on the first pass and
        // SIGTERM on the second.
        EXPECT_EQ(lines.back(), std::string("fenwo-backend: stopping on ") +
                                    (signalNumber == SIGINT ? "SIGINT" : "SIGTERM"));
    }
}

}  // namespace
