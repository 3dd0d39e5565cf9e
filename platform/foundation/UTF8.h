#pragma once

#include <string_view>

namespace foundation {

// Checks on UTF-8 text.
class UTF8 {
  public:
    // True when the bytes are well-formed UTF-8: no stray or truncated sequences, no
    // overlong forms, no surrogates and nothing beyond U+10FFFF.
    static bool isValid(std::string_view bytes);
};

}  // namespace foundation
