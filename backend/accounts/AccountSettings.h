#pragma once

#include <chrono>

#include "backend/accounts/Clock.h"
#include "backend/security/PasswordCost.h"

namespace backend {

// The account service's costs, lifetimes and limits. The defaults are the program's.
struct AccountSettings {
    PasswordCost passwordCost = PasswordCost::interactive();
    Clock clock = [] { return std::chrono::system_clock::now(); };

    // A one-time code works once, within this time, and dies after this many wrong tries.
    std::chrono::seconds codeLifetime = std::chrono::minutes(15);
    int codeWrongTries = 5;

    // Sign-ins per account (or per unknown name) in a window; a success clears them.
    int signInAttempts = 5;
    std::chrono::seconds signInWindow = std::chrono::minutes(15);
    // Password resets per address in a window: caps the guesses at codes across new codes.
    int resetAttempts = 10;
    std::chrono::seconds resetWindow = std::chrono::minutes(15);
};

}  // namespace backend
