#include "foundation/UTF8.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>

namespace foundation {

namespace {

bool isValidWindow(const std::uint8_t* s, std::int32_t length) {
    std::int32_t i = 0;
    while (i < length) {
        UChar32 c;
        // U8_NEXT yields a negative value for every ill-formed sequence.
        U8_NEXT(s, i, length, c);
        if (c < 0) {
            return false;
        }
    }
    return true;
}

bool isContinuationByte(std::uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

bool UTF8::isValid(std::string_view bytes) {
    // ICU counts in 32-bit indices, so very large texts are checked in windows that end
    // on a character boundary.
    constexpr std::size_t window = std::size_t{1} << 30;
    const auto* s = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::size_t remaining = bytes.size();
    while (remaining > 0) {
        std::size_t length = std::min(remaining, window);
        while (length < remaining && length > window - 4 && isContinuationByte(s[length])) {
            --length;
        }
        if (!isValidWindow(s, static_cast<std::int32_t>(length))) {
            return false;
        }
        s += length;
        remaining -= length;
    }
    return true;
}

}  // namespace foundation
