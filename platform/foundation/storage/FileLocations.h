#pragma once

#include <filesystem>

namespace foundation {

// Where the app finds its resources and keeps its data, as the device gives an app its
// bundle and its container.
class FileLocations {
  public:
    // The folder holding the running executable; its "resources" folder is the bundle's.
    static std::filesystem::path executableDirectory();
    // The app's data directory: set by a test or launcher, else $XDG_DATA_HOME/fenwo, else
    // ~/.local/share/fenwo. Made (mode 0700, an existing one too) when it can be; the path
    // comes back even when it cannot, and writing there then fails.
    static std::filesystem::path dataDirectory();
    // Makes the directory and its parents, the directory itself (an existing one too)
    // closed to everyone but its owner, mode 0700: it holds the session's tokens. Failing
    // is left to show where something is written there: a home that cannot be written, or
    // a file in the directory's place, must not stop the app, which keeps its values in
    // memory instead.
    static void makeOwnDirectory(const std::filesystem::path& directory);
    // Points the data directory elsewhere (tests give each case its own); empty restores
    // the default.
    static void setDataDirectory(const std::filesystem::path& directory);
};

}  // namespace foundation
