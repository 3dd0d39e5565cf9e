// Sets one value in the defaults of a data directory and kills itself straight after, with
// no chance to clean up: what a test needs to show that a change is kept on its own.
// Usage: SetDefaultAndDie DIRECTORY KEY VALUE
#include <csignal>
#include <cstdio>

#include "foundation/storage/UserDefaults.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s DIRECTORY KEY VALUE\n", argv[0]);
        return 2;
    }
    foundation::UserDefaults defaults(argv[1]);
    if (!defaults.setObject(argv[3], argv[2])) {
        return 1;
    }
    std::raise(SIGKILL);
    return 1;
}
