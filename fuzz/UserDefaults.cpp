// Any bytes as the user-defaults file found at launch: the defaults open, read, store and
// remove values whatever the file held.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/storage/UserDefaults.h"

namespace {

// One data directory for the whole run, removed at exit.
class DataDirectory {
  public:
    DataDirectory() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "fenwo-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path = pattern;
        }
    }
    ~DataDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static DataDirectory directory;
    {
        std::ofstream file(directory.path / foundation::UserDefaults::fileName,
                           std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    foundation::UserDefaults defaults(directory.path);
    for (const char* key : {"token", "access_token", ""}) {
        defaults.valueForKey(key);
        defaults.stringForKey(key);
    }
    defaults.setObject("device-token", "token");
    defaults.removeObject("access_token");
    defaults.synchronize();
    return 0;
}
