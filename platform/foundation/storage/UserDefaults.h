#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "foundation/json/JSONValue.h"
#include "foundation/storage/DiskFlusher.h"

namespace foundation {

// Values kept for the app across launches, by key. They live in one JSON file in the app's
// data directory, rewritten atomically (temporary file, rename) on the calling thread on
// every change, so that a change survives the process being killed right after it, with or
// without synchronize. The disk's flushes, which a power loss needs and which cost
// milliseconds, run behind on a flusher's thread. A change that cannot be saved stays in
// memory for the process; the console says so once for a run of failed saves. Safe from
// any thread.
class UserDefaults {
  public:
    static constexpr const char* fileName = "UserDefaults.json";

    // The app's defaults, first read from the file in the app's data directory
    // (FileLocations::dataDirectory()).
    static UserDefaults& standard();

    // Defaults kept in the directory's file; reads what the file holds.
    explicit UserDefaults(std::filesystem::path directory);
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // Drops what is held and reads the directory's file instead, as a fresh launch would.
    // Tests and launchers use it to give the app a data directory of their own.
    void open(std::filesystem::path directory);

    // Stores the value (null removes the key) and writes the file. False, and nothing
    // changed, for a value that cannot be stored (text that is not UTF-8, a number that is
    // not finite).
    bool setObject(const JSONValue& value, const std::string& key);
    void removeObject(const std::string& key);
    std::optional<JSONValue> valueForKey(const std::string& key) const;
    // The value when it is a string.
    std::optional<std::string> stringForKey(const std::string& key) const;
    // Writes the file again if an earlier write failed; true when the file holds every value.
    bool synchronize();

  private:
    void load();
    bool write();

    mutable std::mutex mutex_;
    std::filesystem::path file_;
    JSONValue values_;
    bool written_ = true;
    DiskFlusher flusher_;
};

}  // namespace foundation
