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

}  // namespace

UserDefaults& UserDefaults::standard() {
    static UserDefaults defaults(FileLocations::dataDirectory());
    return defaults;
}

UserDefaults::UserDefaults(std::filesystem::path directory)
    : file_(std::move(directory) / fileName) {
    load();
}

void UserDefaults::open(std::filesystem::path directory) {
    std::lock_guard lock(mutex_);
    file_ = std::move(directory) / fileName;
    load();
}

void UserDefaults::load() {
    values_ = JSONValue::object();
    written_ = true;
    removeStaleTemporaryFiles(file_);

    std::error_code error;
    const auto status = std::filesystem::status(file_, error);
    // No file yet; or a directory in its place, which the first save reports.
    if (error || status.type() == std::filesystem::file_type::directory) {
        return;
    }
    std::string unreadable;
    if (status.type() != std::filesystem::file_type::regular) {
        unreadable = "not a regular file";
    } else if (std::optional<Data> bytes = Data::contentsOfRegularFile(file_, maximumFileSize)) {
        try {
            JSONValue stored = JSONSerialization::jsonObject(*bytes);
            if (stored.is_object()) {
                values_ = std::move(stored);
                return;
            }
        } catch (const Error&) {
        }
        unreadable = "not a JSON object";
    } else if (std::filesystem::file_size(file_, error) > maximumFileSize) {
        unreadable = "larger than " + std::to_string(maximumFileSize) + " bytes";
    } else {
        unreadable = "it cannot be read";
    }
    // Nothing is lost: the file is kept, out of the way of the next save.
    const std::optional<std::filesystem::path> aside = moveAside(file_);
    Console::print("The user defaults in " + file_.string() + " could not be used (" + unreadable +
                   "); " +
                   (aside ? "the file was moved to " + aside->string()
                          : std::string("the file could not be moved aside")) +
                   ", and the app starts with no stored values.");
}

bool UserDefaults::write() {
    return save(fileContents(values_));
}

bool UserDefaults::save(const std::string& contents) {
    const std::optional<std::string> failure = replaceAtomically(file_, contents);
    if (!failure) {
        written_ = true;
        flusher_.flush(file_);
        return true;
    }
    // Said once for a run of failures: every change would otherwise repeat it.
    if (written_) {
        Console::print("The user defaults could not be saved to " + file_.string() + ": " +
                       *failure + "; they are kept in memory until the app ends.");
    }
    written_ = false;
    return false;
}

bool UserDefaults::setObject(const JSONValue& value, const std::string& key) {
    if (value.is_null()) {
        removeObject(key);
        return true;
    }
    std::lock_guard lock(mutex_);
    JSONValue changed = values_;
    changed[key] = value;
    std::string contents;
    try {
        contents = fileContents(changed);
    } catch (const Error&) {
        return false;
    }
    // A file the next launch would refuse to read is never written.
    if (contents.size() > maximumFileSize) {
        return false;
    }
    values_ = std::move(changed);
    save(contents);
    return true;
}

void UserDefaults::removeObject(const std::string& key) {
    std::lock_guard lock(mutex_);
    if (values_.erase(key) > 0) {
        write();
    }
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
    std::lock_guard lock(mutex_);
    return written_ || write();
}

}  // namespace foundation
