#include "foundation/storage/UserDefaults.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "foundation/json/JSONSerialization.h"
#include "foundation/objects/Console.h"
#include "foundation/objects/Error.h"
#include "foundation/storage/FileLocations.h"

namespace foundation {

namespace {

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
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::string temporary = file.string() + ".tmp-XXXXXX";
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

bool canStore(const JSONValue& value) {
    try {
        JSONSerialization::data(JSONValue::array({value}));
        return true;
    } catch (const Error&) {
        return false;
    }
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
    const std::optional<Data> bytes = Data::contentsOfFile(file_);
    if (!bytes) {
        return;
    }
    // A file that cannot be read as a JSON object counts as empty; it is replaced on the
    // next change.
    try {
        JSONValue stored = JSONSerialization::jsonObject(*bytes);
        if (stored.is_object()) {
            values_ = std::move(stored);
        }
    } catch (const Error&) {
    }
}

bool UserDefaults::write() {
    const std::optional<std::string> failure = replaceAtomically(
        file_,
        JSONSerialization::data(values_, JSONSerialization::WritingOptions::prettyPrinted).bytes());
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
    if (!canStore(value) || !canStore(key)) {
        return false;
    }
    std::lock_guard lock(mutex_);
    values_[key] = value;
    write();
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
