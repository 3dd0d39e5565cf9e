/*
 * Finds where the app's files live: the running executable's folder from the /proc/self/exe link,
 * and a data directory that is a process-wide override when one is set, else $XDG_DATA_HOME/fenwo,
 * else $HOME/.local/share/fenwo, else fenwo in the temporary directory. Each call to dataDirectory
 * makes that directory and restricts it to its owner.
 */
#include "foundation/storage/FileLocations.h"

#include <cstdlib>
#include <mutex>

namespace foundation {

namespace {
// Guards the override, which setDataDirectory and dataDirectory may reach from different threads.
std::mutex mutex;
std::filesystem::path overridden;
}  // namespace

std::filesystem::path FileLocations::executableDirectory() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

std::filesystem::path FileLocations::dataDirectory() {
    std::filesystem::path directory;
    {
        std::lock_guard lock(mutex);
        directory = overridden;
    }
    if (directory.empty()) {
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
            directory = std::filesystem::path(xdg) / "fenwo";
        } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
            directory = std::filesystem::path(home) / ".local/share/fenwo";
        } else {
            // Reached only when both variables are unset or empty.
            directory = std::filesystem::temp_directory_path() / "fenwo";
        }
    }
    makeOwnDirectory(directory);
    return directory;
}

void FileLocations::makeOwnDirectory(const std::filesystem::path& directory) {
    std::error_code error;
    // The error_code overloads keep every failure from throwing; permissions is only set when a
    // directory is really there, so a file in its place keeps its mode.
    std::filesystem::create_directories(directory.parent_path(), error);
    std::filesystem::create_directory(directory, error);
    if (std::filesystem::is_directory(directory, error)) {
        std::filesystem::permissions(directory, std::filesystem::perms::owner_all, error);
    }
}

void FileLocations::setDataDirectory(const std::filesystem::path& directory) {
    std::lock_guard lock(mutex);
    overridden = directory;
}

}  // namespace foundation
