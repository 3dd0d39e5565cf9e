#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// A run of bytes, such as a request or response body. The bytes are held in a std::string
// only because that is what libraries exchange; they are not text and may be anything.
class Data {
  public:
    Data() = default;
    explicit Data(std::string bytes) : bytes_(std::move(bytes)) {}
    // The UTF-8 bytes of a text.
    static Data fromUTF8(std::string_view text) { return Data(std::string(text)); }
    // The whole file's bytes, or none when it cannot be opened or read (a directory, say).
    static std::optional<Data> contentsOfFile(const std::filesystem::path& path);
    // The same for a regular file of at most maximumSize bytes only: a FIFO, a device or a
    // larger file gives none, without waiting on a writer or reading more than the limit.
    static std::optional<Data> contentsOfRegularFile(const std::filesystem::path& path,
                                                     std::size_t maximumSize);

    const std::string& bytes() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }
    bool empty() const { return bytes_.empty(); }
    void append(const char* bytes, std::size_t count) { bytes_.append(bytes, count); }

    // The bytes read as UTF-8 text, or none when they are not well-formed UTF-8.
    std::optional<std::string> utf8String() const;

    bool operator==(const Data&) const = default;

  private:
    std::string bytes_;
};

}  // namespace foundation
