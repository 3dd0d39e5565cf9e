/*
 * Turns the argument list into a CommandLine by pairing each known option with the argument after
 * it, then checking that the required ones are there and that port and cost are well formed. Every
 * problem throws std::invalid_argument with text meant for the person at the console, so parse
 * returns only a complete line.
 */
#include "backend/server/CommandLine.h"

#include <charconv>
#include <optional>

namespace backend {

const char* const CommandLine::usage =
    "usage: fenwo-backend --data-dir DIR --port PORT [--password-cost COST]\n"
    "  --data-dir DIR        accounts, outbox and TLS files (made when missing)\n"
    "  --port PORT           loopback port to listen on, 0 to 65535 (0: any free one;\n"
    "                        the first line printed is the port)\n"
    "  --password-cost COST  interactive (default), moderate, or minimum (tests only)\n";

namespace {

// Accepts the whole text as a decimal from 0 to 65535: "8080" passes, while "", "+1", "80x", "-1"
// and "70000" throw. from_chars leaves port at -1 when it fails and reports an overflow as an
// error.
int portNumber(const std::string& text) {
    int port = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (error != std::errc() || end != text.data() + text.size() || port < 0 || port > 65535) {
        throw std::invalid_argument("--port takes a number from 0 to 65535, not \"" + text + "\"");
    }
    return port;
}

}  // namespace

CommandLine CommandLine::parse(const std::vector<std::string>& arguments) {
    CommandLine line;
    std::optional<std::string> dataDirectory;
    std::optional<std::string> port;
    std::optional<std::string> cost;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // Points at the slot of a known option, or is null for anything else, including a value
        // with no option before it.
        std::optional<std::string>* value = name == "--data-dir"        ? &dataDirectory
                                            : name == "--port"          ? &port
                                            : name == "--password-cost" ? &cost
                                                                        : nullptr;
        if (value == nullptr) {
            throw std::invalid_argument("unknown argument \"" + name + "\"");
        }
        // A repeated option is refused rather than the last one winning.
        if (value->has_value()) {
            throw std::invalid_argument(name + " is given twice");
        }
        // The next argument is taken as the value whatever it looks like, so "--port --data-dir"
        // gives the port the text "--data-dir", which portNumber then refuses.
        if (i + 1 == arguments.size()) {
            throw std::invalid_argument(name + " needs a value");
        }
        *value = arguments[++i];
    }
    // An empty DIR counts as missing. The data directory is checked before the port, so with both
    // missing the message names --data-dir.
    if (!dataDirectory || dataDirectory->empty()) {
        throw std::invalid_argument("--data-dir DIR is required");
    }
    if (!port) {
        throw std::invalid_argument("--port PORT is required");
    }
    line.dataDirectory = *dataDirectory;
    line.port = portNumber(*port);
    // Without --password-cost the field keeps its default, interactive.
    if (cost) {
        const auto named = PasswordCost::named(*cost);
        if (!named) {
            throw std::invalid_argument(
                "--password-cost is interactive, moderate or minimum, not \"" + *cost + "\"");
        }
        line.passwordCost = *named;
    }
    return line;
}

}  // namespace backend
