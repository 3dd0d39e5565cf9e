/*
 * Wraps libuuid: random generation, parsing of the 36-character hyphenated form, and uppercase
 * printing.
 */
#include "foundation/text/UUID.h"

#include <uuid/uuid.h>

namespace foundation {

namespace {

constexpr std::size_t textLength = 36;

}  // namespace

UUID::UUID() {
    uuid_generate_random(bytes_.data());
}

std::optional<UUID> UUID::fromString(std::string_view text) {
    if (text.size() != textLength) {
        return std::nullopt;
    }
    // uuid_parse reads a terminated string, so the view is copied; the length check above keeps
    // text of any other length from reaching it.
    const std::string terminated(text);
    Bytes bytes;
    if (uuid_parse(terminated.c_str(), bytes.data()) != 0) {
        return std::nullopt;
    }
    return UUID(bytes);
}

std::string UUID::uuidString() const {
    char text[textLength + 1];
    uuid_unparse_upper(bytes_.data(), text);
    return std::string(text, textLength);
}

}  // namespace foundation
