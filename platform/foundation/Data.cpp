/*
 * Returns the bytes as a string only when they are valid UTF-8.
 */
#include "foundation/Data.h"

#include "foundation/String.h"

namespace foundation {

std::optional<std::string> Data::utf8String() const {
    if (!String::isValidUTF8(bytes_)) {
        return std::nullopt;
    }
    return bytes_;
}

}  // namespace foundation
