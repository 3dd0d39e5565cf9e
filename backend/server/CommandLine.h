#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "backend/security/PasswordCost.h"

namespace backend {

// The program's arguments: --data-dir DIR --port PORT [--password-cost NAME].
struct CommandLine {
    std::filesystem::path dataDirectory;
    int port = 0;  // 0: a free port the system picks
    PasswordCost passwordCost = PasswordCost::interactive();

    // The arguments after the program's name. Throws std::invalid_argument with a message
    // for the person when one is missing, unknown, repeated or malformed.
    static CommandLine parse(const std::vector<std::string>& arguments);

    static const char* const usage;
};

}  // namespace backend
