/*
 * Decodes UTF-8 into UTF-16 with ICU, works on code units there, and encodes results back to
 * UTF-8. Strict conversions use a sentinel substitute or u_strToUTF8; every other operation goes
 * through toUTF16Replacing, so it always sees well-formed UTF-16. Break iterators and the NFD
 * normalizer supply character boundaries and canonical equivalence. Range checks run on the
 * decoded units, so a position is always a UTF-16 offset, never a byte offset.
 */
#include "foundation/text/String.h"

#include <unicode/brkiter.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace foundation {

namespace {

// ICU takes lengths as int32_t; larger sizes throw instead of being truncated to a wrong, possibly
// negative, length.
int32_t icuLength(std::size_t size) {
    if (size > static_cast<std::size_t>(INT32_MAX)) {
        throw std::length_error("text too long for ICU");
    }
    return static_cast<int32_t>(size);
}

void throwIfFailed(UErrorCode status, const char* what) {
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string(what) + ": " + u_errorName(status));
    }
}

// Decodes UTF-8; `substitute` is the character put in place of each ill-formed sequence,
// or U_SENTINEL to fail on the first one.
std::optional<std::u16string> decode(std::string_view text, UChar32 substitute) {
    const int32_t sourceLength = icuLength(text.size());
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    // This first pass has no buffer and only measures: ICU puts the needed unit count in length
    // and signals U_BUFFER_OVERFLOW_ERROR, which is expected here and cleared.
    u_strFromUTF8WithSub(nullptr, 0, &length, text.data(), sourceLength, substitute, nullptr,
                         &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        status = U_ZERO_ERROR;
    }
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    // The second pass fills a buffer of exactly the measured size.
    std::u16string result(static_cast<std::size_t>(length), u'\0');
    u_strFromUTF8WithSub(result.data(), length, &length, text.data(), sourceLength, substitute,
                         nullptr, &status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    return result;
}

icu::UnicodeString unicodeString(const std::u16string& text) {
    return icu::UnicodeString(text.data(), icuLength(text.size()));
}

// Whether a boundary at `index` falls between the two halves of a surrogate pair.
bool splitsSurrogatePair(const std::u16string& text, std::size_t index) {
    // Example: in "a😀" the units are 'a', U+D83D, U+DE00, so index 2 lies between lead and trail
    // and splits the pair, while 1 and 3 do not.
    return index > 0 && index < text.size() && U16_IS_LEAD(text[index - 1]) &&
           U16_IS_TRAIL(text[index]);
}

bool isCharacterBoundedRange(const std::u16string& text, Range range) {
    // Checking fit first also keeps range.end() from being computed, and wrapping around, for a
    // range that does not fit.
    return range.fitsWithin(text.size()) && !splitsSurrogatePair(text, range.location) &&
           !splitsSurrogatePair(text, range.end());
}

}  // namespace

std::optional<std::u16string> String::toUTF16(std::string_view text) {
    return decode(text, U_SENTINEL);
}

std::optional<std::string> String::fromUTF16(std::u16string_view text) {
    const int32_t sourceLength = icuLength(text.size());
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    // Same measure-then-fill pattern as decode; an unpaired surrogate makes ICU report a failure,
    // which gives nullopt.
    u_strToUTF8(nullptr, 0, &length, text.data(), sourceLength, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        status = U_ZERO_ERROR;
    }
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    std::string result(static_cast<std::size_t>(length), '\0');
    u_strToUTF8(result.data(), length, &length, text.data(), sourceLength, &status);
    if (U_FAILURE(status)) {
        return std::nullopt;
    }
    return result;
}

std::u16string String::toUTF16Replacing(std::string_view text) {
    // Cannot fail: every ill-formed sequence has a substitute.
    return *decode(text, 0xFFFD);
}

bool String::isValidUTF8(std::string_view text) {
    return toUTF16(text).has_value();
}

std::size_t String::utf16Length(std::string_view text) {
    return toUTF16Replacing(text).size();
}

std::size_t String::characterCount(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    throwIfFailed(status, "character break iterator");
    const icu::UnicodeString unicode = unicodeString(toUTF16Replacing(text));
    characters->setText(unicode);
    std::size_t count = 0;
    // Each boundary after the start ends one character: "e", U+0301, "x" gives boundaries 2 and 3,
    // a count of 2, and empty text gives 0.
    for (int32_t boundary = characters->next(); boundary != icu::BreakIterator::DONE;
         boundary = characters->next()) {
        ++count;
    }
    return count;
}

namespace {

// The boundary next to `position` in one direction, through a character break iterator.
std::size_t characterBoundary(std::string_view text, std::size_t position, bool forward) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    throwIfFailed(status, "character break iterator");
    const std::u16string units = String::toUTF16Replacing(text);
    const icu::UnicodeString unicode = unicodeString(units);
    characters->setText(unicode);
    // Positions past the end are clamped to the text length before ICU sees them.
    const int32_t from = icuLength(std::min(position, units.size()));
    const int32_t boundary = forward ? characters->following(from) : characters->preceding(from);
    // DONE means there is no boundary in that direction, as before position 0 or after the last
    // unit, so the result is the text's start or end.
    if (boundary == icu::BreakIterator::DONE) {
        return forward ? units.size() : 0;
    }
    return static_cast<std::size_t>(boundary);
}

}  // namespace

std::size_t String::characterBoundaryBefore(std::string_view text, std::size_t position) {
    return characterBoundary(text, position, false);
}

std::size_t String::characterBoundaryAfter(std::string_view text, std::size_t position) {
    return characterBoundary(text, position, true);
}

Range String::rangeOf(std::string_view text, std::string_view search) {
    const std::u16string haystack = toUTF16Replacing(text);
    const std::u16string needle = toUTF16Replacing(search);
    // An empty needle is reported as not found rather than as a match at 0.
    if (needle.empty()) {
        return {Range::NotFound, 0};
    }
    const UChar* found = u_strFindFirst(haystack.data(), icuLength(haystack.size()), needle.data(),
                                        icuLength(needle.size()));
    if (found == nullptr) {
        return {Range::NotFound, 0};
    }
    // The match's offset in units is its pointer distance from the haystack start; its length is
    // the needle's length in units.
    return {static_cast<std::size_t>(found - haystack.data()), needle.size()};
}

std::optional<std::string> String::substring(std::string_view text, Range range) {
    const std::u16string units = toUTF16Replacing(text);
    if (!isCharacterBoundedRange(units, range)) {
        return std::nullopt;
    }
    // The decoded units are well-formed and the range keeps pairs whole, so the slice converts
    // back to UTF-8.
    return fromUTF16(std::u16string_view(units).substr(range.location, range.length));
}

std::optional<std::string> String::replacingCharacters(std::string_view text, Range range,
                                                       std::string_view replacement) {
    std::u16string units = toUTF16Replacing(text);
    if (!isCharacterBoundedRange(units, range)) {
        return std::nullopt;
    }
    // The replacement is decoded with U+FFFD substitution too, so the spliced units stay
    // well-formed.
    units.replace(range.location, range.length, toUTF16Replacing(replacement));
    return fromUTF16(units);
}

bool String::canonicallyEqual(std::string_view a, std::string_view b) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    throwIfFailed(status, "NFD normalizer");
    // Both texts go to NFD, where composed and decomposed forms become the same code points;
    // equality is then a plain unit comparison.
    const icu::UnicodeString first = nfd->normalize(unicodeString(toUTF16Replacing(a)), status);
    const icu::UnicodeString second = nfd->normalize(unicodeString(toUTF16Replacing(b)), status);
    // One check covers both calls: an ICU function does nothing when status already holds a
    // failure.
    throwIfFailed(status, "NFD normalization");
    return first == second;
}

}  // namespace foundation
