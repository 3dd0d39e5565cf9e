#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// A universally unique identifier.
class UUID {
  public:
    using Bytes = std::array<std::uint8_t, 16>;

    // A fresh random (version 4) identifier.
    UUID();
    // The identifier of a text of 36 hexadecimal digits in groups of 8, 4, 4, 4 and 12
    // joined by hyphens, in either case; nullopt for any other text.
    static std::optional<UUID> fromString(std::string_view text);

    const Bytes& bytes() const { return bytes_; }
    // The text form: 36 characters, uppercase hexadecimal digits in groups of 8, 4, 4, 4
    // and 12 joined by hyphens.
    std::string uuidString() const;

    friend bool operator==(const UUID&, const UUID&) = default;

  private:
    explicit UUID(const Bytes& bytes) : bytes_(bytes) {}

    Bytes bytes_;
};

}  // namespace foundation
