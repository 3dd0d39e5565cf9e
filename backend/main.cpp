// fenwo-backend: the app's account backend on this machine. See CommandLine.h for the
// arguments and docs/architecture.md for what it serves.
#include <signal.h>

#include <chrono>
#include <iostream>
#include <mutex>
#include <thread>

#include "backend/accounts/AccountService.h"
#include "backend/server/BackendServer.h"
#include "backend/server/CommandLine.h"
#include "backend/server/TlsIdentity.h"

int main(int argc, char** argv) {
    using namespace backend;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        std::cout << CommandLine::usage;
        return 0;
    }
    CommandLine options;
    try {
        options = CommandLine::parse(arguments);
    } catch (const std::invalid_argument& error) {
        std::cerr << "fenwo-backend: " << error.what() << "\n" << CommandLine::usage;
        return 2;
    }

    // Blocked before any thread starts, so that every thread inherits the mask and the
    // signals wait for sigwait below, which ends the server cleanly.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A client that goes away mid-answer must not end the process.
    signal(SIGPIPE, SIG_IGN);

    std::mutex console;
    const Outbox::Log log = [&console](const std::string& line) {
        std::lock_guard lock(console);
        std::cout << line << std::endl;
    };
    try {
        // A folder made here is the owner's alone; one that exists keeps its permissions.
        if (std::filesystem::create_directories(options.dataDirectory)) {
            std::filesystem::permissions(options.dataDirectory, std::filesystem::perms::owner_all);
        }
        const TlsIdentity identity =
            TlsIdentity::loadOrCreate(options.dataDirectory / "tls", appBackendHost);
        AccountSettings settings;
        settings.passwordCost = options.passwordCost;
        AccountService service(options.dataDirectory, settings, log);
        BackendServer server(service, identity, log);
        const int port = server.bind(options.port);
        log(std::to_string(port));
        log("fenwo-backend: serving https://" + std::string(appBackendHost) + " on 127.0.0.1:" +
            std::to_string(port) + "; trust " + identity.authorityFile().string() +
            "; mail goes to " + service.outbox().directory().string());

        std::thread serving([&server] { server.run(); });
        // A stop before the server's loop runs would be lost; the signal stays pending.
        while (!server.isRunning()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        int received = 0;
        sigwait(&stopSignals, &received);
        log(std::string("fenwo-backend: stopping on ") +
            (received == SIGINT ? "SIGINT" : "SIGTERM"));
        server.stop();
        serving.join();
    } catch (const std::exception& error) {
        std::cerr << "fenwo-backend: " << error.what() << std::endl;
        return 1;
    }
    return 0;
}
