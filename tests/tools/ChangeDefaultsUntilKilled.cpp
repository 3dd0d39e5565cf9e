// Changes the defaults of a data directory without end, writing the number of each change
// to stdout once the call has returned, until it is killed: the test that kills it expects
// every change it was told of to be kept.
// Usage: ChangeDefaultsUntilKilled DIRECTORY
#include <unistd.h>

#include <cstdio>
#include <string>

#include "foundation/storage/UserDefaults.h"
#include "tools/DefaultsChanges.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    foundation::UserDefaults defaults(argv[1]);
    for (long n = 0;; ++n) {
        const defaultschanges::Change change = defaultschanges::change(n);
        if (change.value) {
            defaults.setObject(*change.value, change.key);
        } else {
            defaults.removeObject(change.key);
        }
        // Unbuffered, so that what the test reads is only what has happened.
        const std::string line = std::to_string(n) + "\n";
        if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            return 1;
        }
    }
}
