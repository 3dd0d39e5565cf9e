#pragma once

// Only the storyboard and nib sources (and their tests) include this header.

#include <cstddef>
#include <optional>
#include <string_view>

namespace uikit {

// Reads numbers from an attribute's text exactly as a C++ stream in the classic locale reads
// them with >>, which is how our files have always been read: blanks skipped before each, an
// optional sign, digits with at most one decimal point, an optional exponent; no "inf", "nan"
// or hexadecimal. A stream made for each attribute cost a fifth of opening the tab bar.
class NumberReader {
  public:
    explicit NumberReader(std::string_view text) : text_(text) {}

    // The next number, or none when the text there is not one or is too large for a double
    // (one too small for a double reads as zero, or the nearest subnormal number).
    std::optional<double> number();
    // The next character that is not a blank, or none at the end of the text.
    std::optional<char> character();
    // Whether nothing but blanks is left.
    bool atEnd();

  private:
    void skipBlanks();

    std::string_view text_;
    std::size_t position_ = 0;
};

}  // namespace uikit
