/*
 * Tests the UTF-8 text helpers in foundation::String: strict conversion to and from UTF-16,
 * validation, lengths and ranges counted in UTF-16 units, literal search, user-perceived character
 * counts, range replacement, substrings and canonical comparison. Most checks are parameterized
 * suites in which a case struct is paired with a PrintTo overload that shows its text through
 * quoted. A Range is {location, length} in UTF-16 code units. For example, "ok" in "\U0001F44D ok"
 * sits at {3, 2}, because the emoji takes two units and the space takes one.
 */
#include <gtest/gtest.h>

#include <iomanip>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include "foundation/text/String.h"

namespace {

using foundation::Range;
using foundation::String;

// Tests that expect no match use this location together with a length of 0.
constexpr std::size_t NotFound = Range::NotFound;
// Used so that location plus length overflows size_t, e.g. {1, Huge} gives an end of 1 + max,
// which wraps to 0.
constexpr std::size_t Huge = std::numeric_limits<std::size_t>::max();

// A text as a C string literal, bytes outside printable ASCII escaped, so that case names
// stay on one line.
std::string quoted(const std::string& text) {
    // Bytes below 0x20 or at 0x7F and above are written as \x plus two uppercase hex digits, so
    // "a\0b" prints as "a\x00b". Other bytes are written as they are.
    std::ostringstream os;
    os << '"';
    for (const unsigned char byte : text) {
        if (byte < 0x20 || byte >= 0x7F) {
            // setw lasts for a single insertion only, so it is set again for each escaped byte.
            os << "\\x" << std::hex << std::uppercase << std::setw(2) << std::setfill('0')
               << static_cast<int>(byte);
        } else {
            os << byte;
        }
    }
    os << '"';
    return os.str();
}

// The same text in both encodings. A case passes only if each encoding converts exactly to the
// other.
struct Encoding {
    std::string utf8;
    std::u16string utf16;
};

// gtest finds this overload by argument-dependent lookup when it prints a parameter in a failure
// message.
void PrintTo(const Encoding& c, std::ostream* os) {
    *os << quoted(c.utf8);
}

class StringEncodingTest : public testing::TestWithParam<Encoding> {};

// Both directions must round-trip exactly, and utf16Length must count UTF-16 units rather than
// bytes. For example, "\U0001F44D ok" is 7 bytes but 5 units.
TEST_P(StringEncodingTest, ConvertsBothWaysAndMeasuresInUTF16Units) {
    const Encoding& c = GetParam();
    EXPECT_EQ(String::toUTF16(c.utf8), c.utf16);
    EXPECT_EQ(String::fromUTF16(c.utf16), c.utf8);
    EXPECT_EQ(String::utf16Length(c.utf8), c.utf16.size());
    EXPECT_TRUE(String::isValidUTF8(c.utf8));
}

// The case with an embedded NUL is built with an explicit length of 3, so the NUL and the byte
// after it are kept in both strings.
INSTANTIATE_TEST_SUITE_P(
    Texts, StringEncodingTest,
    testing::Values(Encoding{"", u""}, Encoding{"Email", u"Email"},
                    Encoding{std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
                    Encoding{"Fenwo\u2019s", u"Fenwo\u2019s"},      // 3 bytes, 1 unit
                    Encoding{"\U0001F44D ok", u"\xD83D\xDC4D ok"},  // surrogate pair
                    Encoding{"cafe\u0301", u"cafe\u0301"},          // combining mark
                    Encoding{"\U0001F1FA\U0001F1F8", u"\xD83C\xDDFA\xD83C\xDDF8"}));

// replacedLength is the utf16Length once each maximal ill-formed subpart counts as one U+FFFD.
// "a\xE2\x80" gives 2: the 'a' plus one cut-short sequence. "\xC0\xAF" gives 2, because a byte
// that can never start a sequence stands alone.
struct IllFormed {
    std::string utf8;
    std::size_t replacedLength;  // each maximal ill-formed subpart becomes one U+FFFD
};

void PrintTo(const IllFormed& c, std::ostream* os) {
    *os << quoted(c.utf8);
}

class StringIllFormedTest : public testing::TestWithParam<IllFormed> {};

// Only toUTF16 and isValidUTF8 are strict. utf16Length and substring read each bad subpart as
// U+FFFD, so a substring over the whole replaced length comes back as valid UTF-8 that contains
// the replacement character.
TEST_P(StringIllFormedTest, StrictConversionFailsAndOtherOperationsReadReplacements) {
    const IllFormed& c = GetParam();
    EXPECT_EQ(String::toUTF16(c.utf8), std::nullopt);
    EXPECT_FALSE(String::isValidUTF8(c.utf8));
    EXPECT_EQ(String::utf16Length(c.utf8), c.replacedLength);
    // {0, utf16Length} covers the whole text as measured with replacements, so it must be
    // accepted.
    const std::optional<std::string> whole =
        String::substring(c.utf8, {0, String::utf16Length(c.utf8)});
    ASSERT_TRUE(whole.has_value());
    EXPECT_TRUE(String::isValidUTF8(*whole));
    EXPECT_NE(whole->find("\uFFFD"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Texts, StringIllFormedTest,
                         testing::Values(IllFormed{"\xFF", 1},          // never a lead byte
                                         IllFormed{"a\xE2\x80", 2},     // cut short
                                         IllFormed{"\xC0\xAF", 2},      // overlong "/"
                                         IllFormed{"\xED\xA0\x80", 3},  // encoded surrogate
                                         IllFormed{"ok\x80", 3}));      // stray continuation

// A UTF-16 text with a lone lead surrogate, a lone trail surrogate, or a trail before a lead has
// no UTF-8 form, and fromUTF16 returns nullopt.
TEST(StringTest, UnpairedSurrogatesHaveNoUTF8Form) {
    EXPECT_EQ(String::fromUTF16(u"\xD83D"), std::nullopt);
    EXPECT_EQ(String::fromUTF16(u"a\xDC4D"), std::nullopt);
    EXPECT_EQ(String::fromUTF16(u"\xDC4D\xD83D"), std::nullopt);
}

struct Search {
    std::string text;
    std::string search;
    Range expected;
};

void PrintTo(const Search& c, std::ostream* os) {
    *os << quoted(c.search) << " in " << quoted(c.text);
}

class StringSearchTest : public testing::TestWithParam<Search> {};

// rangeOf matches bytes exactly, with no case folding or normalization, and returns the first
// match in UTF-16 units. No match and an empty search both give {NotFound, 0}.
TEST_P(StringSearchTest, FindsTheFirstLiteralOccurrence) {
    const Search& c = GetParam();
    EXPECT_EQ(String::rangeOf(c.text, c.search), c.expected);
}

// In the last case, the prefix before the name is 39 units long. The match is 7 units: five
// letters, U+2019 as a single unit, then "s".
INSTANTIATE_TEST_SUITE_P(
    Texts, StringSearchTest,
    testing::Values(Search{"abcabc", "bc", {1, 2}},           // first only
                    Search{"Hello", "hello", {NotFound, 0}},  // case counts
                    Search{"Hello", "Hello!", {NotFound, 0}}, Search{"Hello", "", {NotFound, 0}},
                    Search{"", "a", {NotFound, 0}},
                    Search{"\U0001F44D ok", "ok", {3, 2}},  // after a pair
                    Search{"\U0001F44D\U0001F44D", "\U0001F44D", {0, 2}},
                    Search{"cafe\u0301", "caf\u00e9", {NotFound, 0}},  // literal
                    Search{"By signing up, you accept and agree to Fenwo\u2019s Disclaimer",
                           "Fenwo\u2019s",
                           {39, 7}}));

struct Count {
    std::string text;
    std::size_t characters;
};

void PrintTo(const Count& c, std::ostream* os) {
    *os << quoted(c.text);
}

class StringCharacterCountTest : public testing::TestWithParam<Count> {};

// Counts grapheme clusters, not code points or units. Two regional indicators form one flag, a
// skin-tone modifier joins its emoji, zero-width joiners bind a family into one, and "\r\n" counts
// once.
TEST_P(StringCharacterCountTest, CountsUserPerceivedCharacters) {
    EXPECT_EQ(String::characterCount(GetParam().text), GetParam().characters);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StringCharacterCountTest,
    testing::Values(Count{"", 0}, Count{"1", 1}, Count{"12", 2}, Count{"\u00e9", 1},
                    Count{"e\u0301", 1},                                     // decomposed
                    Count{"\U0001F1FA\U0001F1F8", 1},                        // flag
                    Count{"\U0001F1FA\U0001F1F8\U0001F1EB\U0001F1F7", 2},    // two flags
                    Count{"\U0001F44D\U0001F3FD", 1},                        // skin tone
                    Count{"\U0001F468\u200D\U0001F469\u200D\U0001F467", 1},  // joined family
                    Count{"\r\n", 1}, Count{"123456", 6}));

// expected is nullopt where the range must be refused.
struct Replacement {
    std::string text;
    Range range;
    std::string replacement;
    std::optional<std::string> expected;
};

void PrintTo(const Replacement& c, std::ostream* os) {
    *os << c.range << " of " << quoted(c.text) << " by " << quoted(c.replacement);
}

class StringReplacementTest : public testing::TestWithParam<Replacement> {};

// A range is accepted only if it lies within the text's UTF-16 length and neither end falls inside
// a surrogate pair. For example, {2, 1} in "\U0001F44D!" replaces the "!", because the emoji fills
// units 0 and 1.
TEST_P(StringReplacementTest, ReplacesInsideTheTextAndRefusesOtherRanges) {
    const Replacement& c = GetParam();
    EXPECT_EQ(String::replacingCharacters(c.text, c.range, c.replacement), c.expected);
}

// An empty range at the very end inserts there, as in {1, 0} on "5". {1, Huge} must be refused
// even though its end wraps to 0 in size_t arithmetic.
INSTANTIATE_TEST_SUITE_P(
    Texts, StringReplacementTest,
    testing::Values(Replacement{"", {0, 0}, "5", "5"}, Replacement{"5", {1, 0}, "3", "53"},
                    Replacement{"5", {0, 1}, "", ""}, Replacement{"5", {0, 1}, "123456", "123456"},
                    Replacement{"Fenwo\u2019s", {5, 1}, "'", "Fenwo's"},
                    Replacement{"\U0001F44D", {0, 2}, "ok", "ok"},
                    Replacement{"\U0001F44D!", {2, 1}, "?", "\U0001F44D?"},
                    Replacement{"5", {2, 0}, "3", std::nullopt},  // starts past the end
                    Replacement{"5", {0, 2}, "", std::nullopt},   // ends past the end
                    Replacement{"", {1, 0}, "", std::nullopt},
                    Replacement{"5", {NotFound, 0}, "", std::nullopt},
                    Replacement{"5", {1, Huge}, "", std::nullopt},         // end wraps around
                    Replacement{"\U0001F44D", {1, 0}, "x", std::nullopt},  // inside a pair
                    Replacement{"\U0001F44D", {0, 1}, "", std::nullopt}));

// {3, 0} at the end of "abc" yields an empty string, not nullopt. {1, 1} in "a\U0001F44Db" would
// end between the two halves of the pair, so it is refused.
TEST(StringTest, SubstringTakesWholeCharactersWithinTheText) {
    EXPECT_EQ(String::substring("Fenwo\u2019s", {5, 2}), "\u2019s");
    EXPECT_EQ(String::substring("a\U0001F44Db", {1, 2}), "\U0001F44D");
    EXPECT_EQ(String::substring("abc", {3, 0}), "");
    EXPECT_EQ(String::substring("a\U0001F44Db", {1, 1}), std::nullopt);
    EXPECT_EQ(String::substring("abc", {1, 3}), std::nullopt);
    EXPECT_EQ(String::substring("abc", {Huge, 2}), std::nullopt);
}

struct Equivalence {
    std::string a;
    std::string b;
    bool equal;
};

void PrintTo(const Equivalence& c, std::ostream* os) {
    *os << quoted(c.a) << " and " << quoted(c.b);
}

class StringEquivalenceTest : public testing::TestWithParam<Equivalence> {};

// Each pair is checked in both argument orders, so the result must not depend on order.
// Canonically equivalent forms compare equal: composed and decomposed letters, the angstrom sign
// and A with ring, and marks of different combining classes given in either order.
// Compatibility-only forms such as the fi ligature, and differences in case or spaces, compare
// unequal.
TEST_P(StringEquivalenceTest, ComparesUpToCanonicalEquivalence) {
    const Equivalence& c = GetParam();
    EXPECT_EQ(String::canonicallyEqual(c.a, c.b), c.equal);
    EXPECT_EQ(String::canonicallyEqual(c.b, c.a), c.equal);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StringEquivalenceTest,
    testing::Values(Equivalence{"", "", true}, Equivalence{"Passw0rd", "Passw0rd", true},
                    Equivalence{"caf\u00e9", "cafe\u0301", true},         // composed, decomposed
                    Equivalence{"\u212B", "\u00C5", true},                // angstrom sign
                    Equivalence{"a\u0323\u0301", "a\u0301\u0323", true},  // mark order
                    Equivalence{"Password", "password", false},
                    Equivalence{"Password", "Password ", false},
                    Equivalence{" Password", "Password", false},
                    Equivalence{"\uFB01", "fi", false},  // compatibility only
                    Equivalence{"caf\u00e9", "cafe", false}));

}  // namespace
