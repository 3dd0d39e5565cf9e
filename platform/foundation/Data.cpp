#include "foundation/Data.h"

#include "foundation/UTF8.h"

namespace foundation {

std::optional<std::string> Data::utf8String() const {
    if (!UTF8::isValid(bytes_)) {
        return std::nullopt;
    }
    return bytes_;
}

}  // namespace foundation
