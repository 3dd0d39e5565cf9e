#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "foundation/json/JSONValue.h"
#include "foundation/storage/DiskFlusher.h"

namespace foundation {

// Values kept for the app across launches, by key. They live in one JSON file in the app's
// data directory and, for the changes made since it was last written, in a journal beside
// it (DefaultsJournal): a change appends one small record, written through before the call
// returns, so that it survives the process being killed right after it, with or without
// synchronize, and costs what the change is, not what the file is. Once the journal has
// grown to the file's size, a thread of the defaults' own folds it into the file; opening
// the defaults folds what an earlier process left. The disk's flushes, which a power loss
// needs and which cost milliseconds, run behind on a flusher's thread. A change that cannot
// be saved stays in memory for the process; the console says so once for a run of failed
// saves. Safe from any thread.
class UserDefaults {
  public:
    static constexpr const char* fileName = "UserDefaults.json";
    // The journal, and the journal a fold is writing into the file, beside the file.
    static constexpr const char* journalSuffix = ".journal";
    static constexpr const char* foldingJournalSuffix = ".journal-folding";
    // The most read at launch (16 MiB), file and journals together: a few tokens take
    // bytes, and reading a huge file would cost seconds and gigabytes. A change that would
    // make the file or the journals larger is refused.
    static constexpr std::size_t maximumFileSize = 16 * 1024 * 1024;

    // The app's defaults, first read from the file in the app's data directory
    // (FileLocations::dataDirectory()).
    static UserDefaults& standard();

    // Defaults kept in the directory's file; reads what the file and the journals hold. A
    // file that cannot be used (not a regular file, over maximumFileSize, not a JSON object)
    // is moved aside to "UserDefaults.json.unreadable-N", never replacing one, and the
    // values start without what it held; a journal that cannot be used likewise. The
    // console says so. Temporary files that killed writes left are removed.
    explicit UserDefaults(std::filesystem::path directory);
    // Leaves the journal to the next launch, which folds it.
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // Drops what is held and reads the directory's file instead, as a fresh launch would.
    // Tests and launchers use it to give the app a data directory of their own.
    void open(std::filesystem::path directory);

    // Stores the value (null removes the key) and saves the change. False, and nothing
    // changed, for a value that cannot be stored (text that is not UTF-8, a number that is
    // not finite, or more than the file may hold).
    bool setObject(const JSONValue& value, const std::string& key);
    void removeObject(const std::string& key);
    std::optional<JSONValue> valueForKey(const std::string& key) const;
    // The value when it is a string.
    std::optional<std::string> stringForKey(const std::string& key) const;
    // Writes the file again if an earlier save failed; true when the disk holds every value.
    bool synchronize();

  private:
    std::filesystem::path journal() const;
    std::filesystem::path foldingJournal() const;
    // The caller holds the fold lock, taken first, and the values' lock; a fold lets the
    // values' lock go while it writes.
    void load(std::unique_lock<std::mutex>& values);
    bool fold(std::unique_lock<std::mutex>& values);
    // The change (null removes the key) with its journal record; the caller holds the
    // values' lock.
    void change(const std::string& key, const JSONValue& value, const std::string& record);
    // A change that would take the journals past maximumFileSize: folded first, and then
    // written whole when it still does not fit the journal. False when the file could not
    // hold it.
    bool changeNearTheLimit(const std::string& key, const JSONValue& value,
                            const std::string& record);
    void append(const std::string& record);
    // Says that a save failed, unless the last one failed already.
    void reportFailure(const std::filesystem::path& path, const std::string& reason);
    void foldInBackground();

    // Orders whole writes of the file: held for a fold from its start to its end.
    std::mutex foldMutex_;
    mutable std::mutex mutex_;
    std::filesystem::path file_;
    JSONValue values_;
    // What the file's written form takes at most, and what the journals hold.
    std::size_t fileBytes_ = 0;
    std::size_t journalBytes_ = 0;
    std::size_t foldingJournalBytes_ = 0;
    // A change is only in memory, or the last fold failed.
    bool unsaved_ = false;
    bool lastSaveFailed_ = false;
    bool foldWanted_ = false;
    bool stopping_ = false;
    std::condition_variable foldRequested_;
    std::thread folder_;
    DiskFlusher flusher_;
};

}  // namespace foundation
