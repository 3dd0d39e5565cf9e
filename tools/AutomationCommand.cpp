// fenwo-automate SOCKET 'JSON' ...: sends each argument as one request line to the app
// listening on SOCKET (see the automation channel in docs/architecture.md) and prints each
// answer on a line of its own. Exit status 1 when an answer is not ok, 2 when the app
// cannot be reached or the arguments are wrong.
#include <exception>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "automation/client/AutomationClient.h"

namespace {

// A request written over several lines (or with a line break inside) still goes as one
// line; text that is not JSON goes as it is, flattened, and the app answers what is wrong.
std::string requestLine(const std::string& argument) {
    const auto request = nlohmann::json::parse(argument, nullptr, false);
    if (!request.is_discarded()) {
        return request.dump();
    }
    std::string line = argument;
    for (char& c : line) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return line;
}

bool answerIsOk(const std::string& answer) {
    const auto parsed = nlohmann::json::parse(answer, nullptr, false);
    return parsed.is_object() && parsed.contains("ok") && parsed["ok"] == true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: fenwo-automate SOCKET 'JSON' ...\n";
        return 2;
    }
    int status = 0;
    try {
        automation::AutomationClient client(argv[1]);
        for (int i = 2; i < argc; ++i) {
            const std::string answer = client.exchangeLine(requestLine(argv[i]));
            std::cout << answer << '\n' << std::flush;
            if (!answerIsOk(answer)) {
                status = 1;
            }
        }
    } catch (const std::exception& error) {
        std::cerr << "fenwo-automate: " << error.what() << '\n';
        return 2;
    }
    return status;
}
