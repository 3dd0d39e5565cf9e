/*
 * Writes, appends and reads back the length-and-checksum framed records of the defaults journal.
 * record frames one change, append adds it to the file with a single write, and read walks the
 * bytes record by record, stopping at the first one that is short, damaged or not a single-key
 * object, so only a valid prefix is returned.
 */
#include "foundation/storage/DefaultsJournal.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "foundation/json/JSONSerialization.h"
#include "foundation/objects/Error.h"
#include "foundation/storage/FileLocations.h"

namespace foundation {

namespace {

// Eight hex digits, a space, eight hex digits and a newline.
constexpr std::size_t headerLength = 18;  // "LLLLLLLL CCCCCCCC\n"

std::uint32_t crc32(std::string_view bytes) {
    // The lookup table is built once, on the first call; the local static's initialisation is
    // thread-safe.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int bit = 0; bit < 8; ++bit) {
                c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        c = table[(c ^ static_cast<unsigned char>(byte)) & 0xFFu] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

std::optional<std::uint32_t> hexNumber(std::string_view digits) {
    std::uint32_t number = 0;
    const auto [end, failure] =
        std::from_chars(digits.data(), digits.data() + digits.size(), number, 16);
    // The digits must be consumed in full: an empty field, a sign or any non-hex character yields
    // nothing.
    if (failure != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return number;
}

}  // namespace

std::string DefaultsJournal::record(const std::string& key, const JSONValue& value) {
    JSONValue change = JSONValue::object();
    change[key] = value;
    // The file's own written form, so that the record is never shorter than the change.
    const std::string payload =
        JSONSerialization::data(change, JSONSerialization::WritingOptions::prettyPrinted).bytes();
    std::array<char, headerLength + 1> header{};
    // The buffer has room for snprintf's terminating NUL, which the returned string leaves out.
    // E.g. a 20-byte payload begins the header with 00000014 and a space.
    std::snprintf(header.data(), header.size(), "%08zx %08x\n", payload.size(), crc32(payload));
    return std::string(header.data(), headerLength) + payload;
}

std::optional<std::string> DefaultsJournal::append(const std::filesystem::path& journal,
                                                   const std::string& record) {
    constexpr int flags = O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC;
    int fd = ::open(journal.c_str(), flags, 0600);
    // A missing parent folder is made, then the open is tried once more.
    if (fd < 0 && errno == ENOENT) {
        FileLocations::makeOwnDirectory(journal.parent_path());
        fd = ::open(journal.c_str(), flags, 0600);
    }
    if (fd < 0) {
        return std::strerror(errno);
    }
    // One write: a record that reaches the file only in part is a torn one, which reading
    // drops; a second write for the rest could land after a later record.
    ssize_t written = 0;
    do {
        written = ::write(fd, record.data(), record.size());
    } while (written < 0 && errno == EINTR);
    // errno is taken before close can change it; a short write sets no errno, so it is reported as
    // no space.
    const int failure = written < 0 ? errno : ENOSPC;
    ::close(fd);
    if (written != static_cast<ssize_t>(record.size())) {
        return std::strerror(failure);
    }
    return std::nullopt;
}

DefaultsJournal::Contents DefaultsJournal::read(std::string_view bytes) {
    Contents contents;
    // contents.length never passes bytes.size(), so the subtraction cannot wrap.
    while (bytes.size() - contents.length >= headerLength) {
        const std::string_view header = bytes.substr(contents.length, headerLength);
        const std::optional<std::uint32_t> length = hexNumber(header.substr(0, 8));
        const std::optional<std::uint32_t> checksum = hexNumber(header.substr(9, 8));
        if (!length || !checksum || header[8] != ' ' || header[17] != '\n' ||
            bytes.size() - contents.length - headerLength < *length) {
            break;
        }
        const std::string_view payload = bytes.substr(contents.length + headerLength, *length);
        if (crc32(payload) != *checksum) {
            break;
        }
        JSONValue change;
        try {
            change = JSONSerialization::jsonObject(Data(std::string(payload)));
        } catch (const Error&) {
            break;
        }
        if (!change.is_object() || change.size() != 1) {
            break;
        }
        contents.changes.push_back(std::move(change));
        // E.g. 40 bytes holding one 33-byte record: length becomes 33, the remaining 7 are under a
        // header's length, and reading stops.
        contents.length += headerLength + *length;
    }
    return contents;
}

}  // namespace foundation
