#include "foundation/storage/UserDefaults.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "foundation/json/JSONSerialization.h"
#include "foundation/objects/Console.h"
#include "foundation/objects/Error.h"
#include "foundation/storage/DefaultsJournal.h"
#include "foundation/storage/FileLocations.h"

namespace foundation {

namespace {

constexpr const char* temporarySuffix = ".tmp-";
constexpr auto staleTemporaryAge = std::chrono::minutes(1);

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Replaces the file with the bytes so that, whenever the process stops, the file holds
// either the old bytes or the new ones in full. Bringing them to the disk is left to the
// flusher. On failure, the system's reason.
std::optional<std::string> replaceAtomically(const std::filesystem::path& file,
                                             const std::string& bytes) {
    FileLocations::makeOwnDirectory(file.parent_path());
    std::string temporary = file.string() + temporarySuffix + "XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return std::strerror(errno);
    }
    const bool written = writeAll(fd, bytes);
    const bool closed = written && ::close(fd) == 0;
    if (!closed || ::rename(temporary.c_str(), file.c_str()) != 0) {
        const int failure = errno;
        if (!written) {
            ::close(fd);
        }
        ::unlink(temporary.c_str());
        return std::strerror(failure);
    }
    return std::nullopt;
}

// Whole-text form of the values as the file holds them; throws for a value that cannot be
// written (text that is not UTF-8, a number that is not finite).
std::string fileContents(const JSONValue& values) {
    return JSONSerialization::data(values, JSONSerialization::WritingOptions::prettyPrinted)
        .bytes();
}

// Whether the name is one replaceAtomically gives its temporary files: the file's name,
// temporarySuffix, then the six letters or digits mkstemp puts for "XXXXXX".
bool isTemporaryNameOf(const std::string& name, const std::string& fileName) {
    const std::string prefix = fileName + temporarySuffix;
    return name.size() == prefix.size() + 6 && name.starts_with(prefix) &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Temporary files of writes cut short by a kill each hold a full copy of the values. One
// that has not changed for a while belongs to no write under way (a write takes
// milliseconds), in this process or another.
void removeStaleTemporaryFiles(const std::filesystem::path& file) {
    const auto staleBefore = std::filesystem::file_time_type::clock::now() - staleTemporaryAge;
    std::error_code error;
    for (std::filesystem::directory_iterator entries(file.parent_path(), error), end;
         !error && entries != end; entries.increment(error)) {
        std::error_code ignored;
        if (isTemporaryNameOf(entries->path().filename().string(), file.filename().string()) &&
            entries->is_regular_file(ignored) && entries->last_write_time(ignored) < staleBefore) {
            std::filesystem::remove(entries->path(), ignored);
        }
    }
}

// Moves an unusable file out of the way under the first free name "<file>.unreadable-N",
// never replacing anything. The new path, or none when it cannot be moved.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file) {
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path aside = file;
        aside += ".unreadable-" + std::to_string(n);
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
            return aside;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    return std::nullopt;
}

// Why the file cannot be used, or none; its bytes when it can be and is there. A missing
// file, or a directory in its place (which the first save reports), is no file yet.
std::optional<std::string> readRegularFile(const std::filesystem::path& file,
                                           std::size_t maximumSize, std::optional<Data>& bytes) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (error || status.type() == std::filesystem::file_type::directory) {
        return std::nullopt;
    }
    if (status.type() != std::filesystem::file_type::regular) {
        return "not a regular file";
    }
    bytes = Data::contentsOfRegularFile(file, maximumSize);
    if (bytes) {
        return std::nullopt;
    }
    if (std::filesystem::file_size(file, error) > maximumSize) {
        return "larger than " + std::to_string(maximumSize) + " bytes";
    }
    return "it cannot be read";
}

// Nothing is lost: the file is kept, out of the way of the next save.
void setAside(const std::filesystem::path& file, const std::string& reason,
              const std::string& consequence) {
    const std::optional<std::filesystem::path> aside = moveAside(file);
    Console::print("The user defaults in " + file.string() + " could not be used (" + reason +
                   "); " +
                   (aside ? "the file was moved to " + aside->string()
                          : std::string("the file could not be moved aside")) +
                   ", and " + consequence + ".");
}

}  // namespace

UserDefaults& UserDefaults::standard() {
    static UserDefaults defaults(FileLocations::dataDirectory());
    return defaults;
}

UserDefaults::UserDefaults(std::filesystem::path directory)
    : file_(std::move(directory) / fileName) {
    std::unique_lock values(mutex_);
    load(values);
}

UserDefaults::~UserDefaults() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    foldRequested_.notify_one();
    if (folder_.joinable()) {
        folder_.join();
    }
}

void UserDefaults::open(std::filesystem::path directory) {
    std::lock_guard folding(foldMutex_);
    std::unique_lock values(mutex_);
    file_ = std::move(directory) / fileName;
    load(values);
}

std::filesystem::path UserDefaults::journal() const {
    return file_.string() + journalSuffix;
}

std::filesystem::path UserDefaults::foldingJournal() const {
    return file_.string() + foldingJournalSuffix;
}

void UserDefaults::load(std::unique_lock<std::mutex>& values) {
    values_ = JSONValue::object();
    fileBytes_ = journalBytes_ = foldingJournalBytes_ = 0;
    unsaved_ = lastSaveFailed_ = foldWanted_ = false;
    removeStaleTemporaryFiles(file_);

    std::optional<Data> bytes;
    std::optional<std::string> unusable = readRegularFile(file_, maximumFileSize, bytes);
    std::size_t budget = maximumFileSize;
    if (bytes) {
        try {
            JSONValue stored = JSONSerialization::jsonObject(*bytes);
            if (stored.is_object()) {
                values_ = std::move(stored);
                budget -= bytes->size();
                // The file may be written more tightly than the defaults write it.
                fileBytes_ = std::max(bytes->size(), fileContents(values_).size());
            } else {
                unusable = "not a JSON object";
            }
        } catch (const Error&) {
            unusable = "not a JSON object";
        }
    }
    if (unusable) {
        setAside(file_, *unusable, "the app starts without the values it held");
    }

    // A fold cut short leaves the older journal; its changes come first.
    for (const auto& [path, held] : {std::pair{foldingJournal(), &foldingJournalBytes_},
                                     std::pair{journal(), &journalBytes_}}) {
        std::optional<Data> changes;
        if (const std::optional<std::string> reason = readRegularFile(path, budget, changes)) {
            setAside(path, *reason, "the changes it held are left out");
            continue;
        }
        if (!changes) {
            continue;
        }
        const DefaultsJournal::Contents contents = DefaultsJournal::read(changes->bytes());
        for (const JSONValue& change : contents.changes) {
            const auto entry = change.begin();
            if (entry->is_null()) {
                values_.erase(entry.key());
            } else {
                values_[entry.key()] = *entry;
            }
        }
        budget -= changes->size();
        *held = contents.length;
        // A record a kill cut short is dropped, so that the next ones are read after it.
        if (contents.length < changes->size()) {
            ::truncate(path.c_str(), static_cast<off_t>(contents.length));
        }
    }
    // When a fold was cut short, the file takes both journals: the second fold takes the
    // newer one, which the first left beside the older.
    if (journalBytes_ + foldingJournalBytes_ > 0 && fold(values) && journalBytes_ > 0) {
        fold(values);
    }
}

bool UserDefaults::fold(std::unique_lock<std::mutex>& values) {
    // New changes go to a fresh journal while this one is written into the file. A folding
    // journal left by a failed fold stays: its changes are not in the file yet.
    std::error_code error;
    if (!std::filesystem::exists(foldingJournal(), error) &&
        ::rename(journal().c_str(), foldingJournal().c_str()) == 0) {
        foldingJournalBytes_ += journalBytes_;
        journalBytes_ = 0;
    }
    const JSONValue snapshot = values_;
    unsaved_ = foldWanted_ = false;
    const std::filesystem::path file = file_;
    const std::filesystem::path folded = foldingJournal();
    values.unlock();

    const std::string contents = fileContents(snapshot);
    const std::optional<std::string> failure = replaceAtomically(file, contents);
    // Only once the file holds the changes may their journal go; a kill in between leaves
    // both, and replaying changes over a file that has them gives the same values.
    if (!failure) {
        ::unlink(folded.c_str());
    }

    values.lock();
    if (failure) {
        unsaved_ = true;
        reportFailure(file, *failure);
        return false;
    }
    fileBytes_ = contents.size();
    foldingJournalBytes_ = 0;
    lastSaveFailed_ = false;
    flusher_.flush(file);
    return true;
}

void UserDefaults::reportFailure(const std::filesystem::path& path, const std::string& reason) {
    // Said once for a run of failures: every change would otherwise repeat it.
    if (!lastSaveFailed_) {
        Console::print("The user defaults could not be saved to " + path.string() + ": " + reason +
                       "; they are kept in memory until the app ends.");
    }
    lastSaveFailed_ = true;
}

void UserDefaults::append(const std::string& record) {
    if (const std::optional<std::string> failure = DefaultsJournal::append(journal(), record)) {
        unsaved_ = true;
        reportFailure(journal(), *failure);
        return;
    }
    lastSaveFailed_ = false;
    journalBytes_ += record.size();
    flusher_.flush(journal());
    // Folding once the journals hold as much as the file costs each change a bounded share
    // of a write of the file.
    constexpr std::size_t smallestFold = 64 * 1024;
    if (!foldWanted_ && journalBytes_ + foldingJournalBytes_ > std::max(fileBytes_, smallestFold)) {
        foldWanted_ = true;
        if (!folder_.joinable()) {
            folder_ = std::thread([this] { foldInBackground(); });
        }
        foldRequested_.notify_one();
    }
}

void UserDefaults::foldInBackground() {
    while (true) {
        {
            std::unique_lock values(mutex_);
            foldRequested_.wait(values, [this] { return stopping_ || foldWanted_; });
            if (stopping_) {
                return;
            }
        }
        std::lock_guard folding(foldMutex_);
        std::unique_lock values(mutex_);
        // A fold by synchronize, or an open elsewhere, may have come first.
        if (foldWanted_ && !stopping_) {
            fold(values);
        }
    }
}

void UserDefaults::change(const std::string& key, const JSONValue& value,
                          const std::string& record) {
    if (value.is_null()) {
        values_.erase(key);
    } else {
        values_[key] = value;
    }
    append(record);
}

bool UserDefaults::changeNearTheLimit(const std::string& key, const JSONValue& value,
                                      const std::string& record) {
    std::lock_guard folding(foldMutex_);
    std::unique_lock values(mutex_);
    // After a fold the file's size is known and the journals are empty.
    if (journalBytes_ + foldingJournalBytes_ > 0 || unsaved_) {
        fold(values);
    }
    if (fileBytes_ + journalBytes_ + foldingJournalBytes_ + record.size() <= maximumFileSize) {
        change(key, value, record);
        return true;
    }
    JSONValue changed = values_;
    if (value.is_null()) {
        changed.erase(key);
    } else {
        changed[key] = value;
    }
    // A file the next launch would refuse to read is never written.
    if (fileContents(changed).size() > maximumFileSize) {
        return false;
    }
    values_ = std::move(changed);
    fold(values);
    return true;
}

bool UserDefaults::setObject(const JSONValue& value, const std::string& key) {
    std::string record;
    try {
        record = DefaultsJournal::record(key, value);
    } catch (const Error&) {
        return false;
    }
    std::unique_lock values(mutex_);
    if (value.is_null() && !values_.contains(key)) {
        return true;
    }
    if (fileBytes_ + journalBytes_ + foldingJournalBytes_ + record.size() > maximumFileSize) {
        values.unlock();
        return changeNearTheLimit(key, value, record);
    }
    change(key, value, record);
    return true;
}

void UserDefaults::removeObject(const std::string& key) {
    setObject(nullptr, key);
}

std::optional<JSONValue> UserDefaults::valueForKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) {
        return std::nullopt;
    }
    return *it;
}

std::optional<std::string> UserDefaults::stringForKey(const std::string& key) const {
    std::optional<JSONValue> value = valueForKey(key);
    if (!value || !value->is_string()) {
        return std::nullopt;
    }
    return value->get<std::string>();
}

bool UserDefaults::synchronize() {
    {
        std::lock_guard lock(mutex_);
        if (!unsaved_) {
            return true;
        }
    }
    std::lock_guard folding(foldMutex_);
    std::unique_lock values(mutex_);
    return !unsaved_ || fold(values);
}

}  // namespace foundation
