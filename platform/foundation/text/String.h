#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/text/Range.h"

namespace foundation {

// The platform's string semantics over the UTF-8 std::string the app keeps its text in.
// Positions and lengths are UTF-16 code units, as the platform counts them; "characters"
// are user-perceived characters (extended grapheme clusters).
//
// Ill-formed UTF-8: the two conversions below are strict and report failure. Every other
// operation reads each ill-formed sequence as one U+FFFD replacement character, as the
// platform does when it decodes bytes into a string, so it never fails on such input; a
// string it returns is then well-formed, with U+FFFD in place of the ill-formed bytes.
// Texts longer than INT32_MAX bytes or units are beyond ICU and throw std::length_error.
class String {
  public:
    String() = delete;

    // Exact conversions; nullopt for ill-formed input (a broken UTF-8 sequence, an encoded
    // surrogate, an unpaired UTF-16 surrogate).
    static std::optional<std::u16string> toUTF16(std::string_view text);
    static std::optional<std::string> fromUTF16(std::u16string_view text);
    // The UTF-16 form, with U+FFFD for each ill-formed sequence.
    static std::u16string toUTF16Replacing(std::string_view text);
    static bool isValidUTF8(std::string_view text);

    static std::size_t utf16Length(std::string_view text);
    // The number of user-perceived characters: "é" is one whether composed or decomposed,
    // a flag of two regional indicators is one.
    static std::size_t characterCount(std::string_view text);
    // The character boundary before or after a UTF-16 position (clamped to the text), so
    // that a caret steps and a deletion removes whole characters: a flag, an emoji with its
    // modifiers, a letter with its combining marks.
    static std::size_t characterBoundaryBefore(std::string_view text, std::size_t position);
    static std::size_t characterBoundaryAfter(std::string_view text, std::size_t position);

    // The first occurrence of `search`, or {NotFound, 0} when there is none or `search` is
    // empty. Case-sensitive and literal: code units are compared as they are, so a composed
    // "é" does not match a decomposed one. A match never starts or ends inside a surrogate
    // pair.
    static Range rangeOf(std::string_view text, std::string_view search);
    // The text within the range, or nullopt when the range does not fit the text or cuts
    // a surrogate pair in two.
    static std::optional<std::string> substring(std::string_view text, Range range);
    // The text with the range replaced, or nullopt when the range does not fit the text or
    // cuts a surrogate pair in two (half a character cannot be written back as UTF-8).
    static std::optional<std::string> replacingCharacters(std::string_view text, Range range,
                                                          std::string_view replacement);

    // Whether the two texts are the same characters up to canonical equivalence: a composed
    // and a decomposed "é" are equal; case, blanks and compatibility forms (ligatures,
    // full-width letters) all count.
    static bool canonicallyEqual(std::string_view a, std::string_view b);
};

}  // namespace foundation
