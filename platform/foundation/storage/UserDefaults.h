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
    // The largest file read (16 MiB): a few tokens take bytes, and reading a huge file would
    // cost seconds and gigabytes at launch. A change that would write more is refused.
    static constexpr std::size_t maximumFileSize = 16 * 1024 * 1024;

    // The app's defaults, first read from the file in the app's data directory
    // (FileLocations::dataDirectory()).
    static UserDefaults& standard();

    // Defaults kept in the directory's file; reads what the file holds. A file that cannot
    // be used (not a regular file, over maximumFileSize, not a JSON object) is moved aside to
    // "UserDefaults.json.unreadable-N", never replacing one, and the values start empty; the
    // console says so. Temporary files that killed writes left are removed.
    explicit UserDefaults(std::filesystem::path directory);
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // Drops what is held and reads the directory's file instead, as a fresh launch would.
    // Tests and launchers use it to give the app a data directory of their own.
    void open(std::filesystem::path directory);

    // Stores the value (null removes the key) and writes the file. False, and nothing
    // changed, for a value that cannot be stored (text that is not UTF-8, a number that is
    // not finite, or more than the file may hold).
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
    // Replaces the file with the contents; reports a failure on the console when the last
    // save did not fail already.
    bool save(const std::string& contents);

    mutable std::mutex mutex_;
    std::filesystem::path file_;
    JSONValue values_;
    bool written_ = true;
    DiskFlusher flusher_;
};

}  // namespace foundation
