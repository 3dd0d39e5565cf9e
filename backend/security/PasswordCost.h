#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace backend {

// The Argon2id work per password hash: passes over the memory and the memory itself.
struct PasswordCost {
    unsigned long long operations;
    std::size_t memoryBytes;

    // libsodium's level for online logins: 2 passes over 64 MiB. The program's default.
    static PasswordCost interactive();
    // 3 passes over 256 MiB: several times slower, for a machine that can spare it.
    static PasswordCost moderate();
    // The least Argon2id accepts (1 pass over 8 KiB). For tests only: no protection.
    static PasswordCost minimum();

    // The cost named "interactive", "moderate" or "minimum"; none for another name.
    static std::optional<PasswordCost> named(const std::string& name);
};

}  // namespace backend
