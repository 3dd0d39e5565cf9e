#include "foundation/text/Data.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "foundation/text/String.h"

namespace foundation {

std::optional<Data> Data::contentsOfFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    Data data;
    char buffer[16384];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            data.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            ::close(fd);
            return n == 0 ? std::optional<Data>(std::move(data)) : std::nullopt;
        }
    }
}

std::optional<std::string> Data::utf8String() const {
    if (!String::isValidUTF8(bytes_)) {
        return std::nullopt;
    }
    return bytes_;
}

}  // namespace foundation
