#include "foundation/text/Data.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <limits>

#include "foundation/text/String.h"

namespace foundation {

namespace {

// Reads the open file to its end, or gives none on a read error or when it holds more than
// maximumSize bytes. Closes the descriptor.
std::optional<Data> readToEnd(int fd, std::size_t maximumSize) {
    Data data;
    char buffer[16384];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0 && data.size() + static_cast<std::size_t>(n) <= maximumSize) {
            data.append(buffer, static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            ::close(fd);
            return n == 0 ? std::optional<Data>(std::move(data)) : std::nullopt;
        }
    }
}

}  // namespace

std::optional<Data> Data::contentsOfFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    return readToEnd(fd, std::numeric_limits<std::size_t>::max());
}

std::optional<Data> Data::contentsOfRegularFile(const std::filesystem::path& path,
                                                std::size_t maximumSize) {
    // Opening a FIFO without O_NONBLOCK would wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::uintmax_t>(info.st_size) > maximumSize) {
        ::close(fd);
        return std::nullopt;
    }
    return readToEnd(fd, maximumSize);
}

std::optional<std::string> Data::utf8String() const {
    if (!String::isValidUTF8(bytes_)) {
        return std::nullopt;
    }
    return bytes_;
}

}  // namespace foundation
