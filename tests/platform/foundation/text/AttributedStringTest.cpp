/*
 * Checks AttributedString, which keeps text together with runs, each a UTF-16 range and its
 * attribute dictionary, that cover the text end to end. Construction with attributes, append and
 * addAttribute all reshape those runs. Later attributes override earlier ones where ranges
 * overlap, and neighbouring runs with equal dictionaries are merged. attribute() reports the
 * widest range around a position over which a key keeps the same value, absence included. A range
 * outside the text makes addAttribute return false and changes nothing, and equality compares text
 * and attributes position by position.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "foundation/text/AttributedString.h"
#include "foundation/text/String.h"

namespace {

using coregraphics::Color;
using foundation::AttributedString;
using foundation::Range;
using foundation::Value;

using AttributeRun = AttributedString::Run;

// Key used by every expectation; colored() builds the one-entry dictionary that expected runs are
// compared against.
const std::string Foreground = AttributedString::foregroundColorAttributeName;
const Color Red{1, 0, 0, 1};
const Color White{1, 1, 1, 1};
const Color Blue{0, 0, 1, 1};
const Color LightGray{2.0 / 3.0, 2.0 / 3.0, 2.0 / 3.0, 1};

AttributedString::Attributes colored(const Color& color) {
    return {{Foreground, color}};
}

TEST(AttributedStringTest, AppendedMarkKeepsItsOwnColour) {
    AttributedString placeholder("Email", colored(LightGray));
    // The appended runs are shifted by the receiver's length of 5, giving gray over [0,5) and red
    // over [5,8).
    placeholder.append(AttributedString(" * ", colored(Red)));

    EXPECT_EQ(placeholder.string(), "Email * ");
    EXPECT_EQ(placeholder.length(), 8u);
    EXPECT_EQ(placeholder.runs(),
              (std::vector<AttributeRun>{{{0, 5}, colored(LightGray)}, {{5, 3}, colored(Red)}}));
    Range effective;
    // Position 6 lies inside the red run, so the effective range reported is that whole run,
    // {5,3}.
    EXPECT_EQ(placeholder.attribute(Foreground, 6, &effective), Value(Red));
    EXPECT_EQ(effective, (Range{5, 3}));
}

TEST(AttributedStringTest, ColoursTheFirstOccurrenceOfEachPartInUTF16Units) {
    const std::string text =
        "By signing up, you accept and agree to Fenwo\u2019s Disclaimer, Terms of Use, "
        "Acceptable Use, and Privacy Policy.";
    AttributedString sentence(text);
    for (const auto& [part, color] :
         {std::pair{"By signing up, you accept and agree to Fenwo\u2019s", White},
          std::pair{"Disclaimer, Terms of Use, Acceptable Use", Red},
          std::pair{"and Privacy Policy", White}}) {
        EXPECT_TRUE(
            sentence.addAttribute(Foreground, color, foundation::String::rangeOf(text, part)));
    }

    EXPECT_EQ(sentence.string(), text);
    // Positions count UTF-16 units: the curly apostrophe is three UTF-8 bytes but one unit, so the
    // first part ends at 46 rather than 48 and the sentence is 108 units long.
    EXPECT_EQ(sentence.length(), 108u);
    // Text between the coloured parts keeps an empty dictionary: the space at 46, the comma and
    // space at 87 and 88, and the final period at 107.
    EXPECT_EQ(sentence.runs(), (std::vector<AttributeRun>{{{0, 46}, colored(White)},
                                                          {{46, 1}, {}},
                                                          {{47, 40}, colored(Red)},
                                                          {{87, 2}, {}},
                                                          {{89, 18}, colored(White)},
                                                          {{107, 1}, {}}}));
    Range effective;
    // A missing key gives nullopt, yet the unattributed run is still reported as the effective
    // range.
    EXPECT_EQ(sentence.attribute(Foreground, 107, &effective), std::nullopt);
    EXPECT_EQ(effective, (Range{107, 1}));
}

struct Step {
    Color color;
    Range range;
};

struct Overlap {
    std::vector<Step> steps;
    std::vector<AttributeRun> expected;
};

// gtest calls this to describe a parameter in failure output, listing the colour and range of each
// step.
void PrintTo(const Overlap& c, std::ostream* os) {
    for (const Step& step : c.steps) {
        *os << step.color << " over " << step.range << "; ";
    }
}

class AttributedStringOverlapTest : public testing::TestWithParam<Overlap> {};

TEST_P(AttributedStringOverlapTest, LaterAttributesOverrideWhereTheyOverlap) {
    AttributedString string("abcdefghij");
    for (const Step& step : GetParam().steps) {
        ASSERT_TRUE(string.addAttribute(Foreground, step.color, step.range));
    }
    EXPECT_EQ(string.runs(), GetParam().expected);
    EXPECT_EQ(string.string(), "abcdefghij");
}

// Partial overlap trims red to [2,4); an inner blue splits red in three; a covering blue replaces
// red; two adjacent reds merge into [0,6); a zero-length range changes nothing; recolouring the
// blue gap red coalesces everything back into one run.
INSTANTIATE_TEST_SUITE_P(
    Cases, AttributedStringOverlapTest,
    testing::Values(
        Overlap{{{Red, {2, 4}}, {Blue, {4, 4}}},
                {{{0, 2}, {}}, {{2, 2}, colored(Red)}, {{4, 4}, colored(Blue)}, {{8, 2}, {}}}},
        Overlap{{{Red, {0, 10}}, {Blue, {3, 2}}},
                {{{0, 3}, colored(Red)}, {{3, 2}, colored(Blue)}, {{5, 5}, colored(Red)}}},
        Overlap{{{Red, {3, 2}}, {Blue, {0, 10}}}, {{{0, 10}, colored(Blue)}}},
        Overlap{{{Red, {0, 3}}, {Red, {3, 3}}}, {{{0, 6}, colored(Red)}, {{6, 4}, {}}}},
        Overlap{{{Red, {4, 0}}}, {{{0, 10}, {}}}},
        Overlap{{{Red, {0, 10}}, {Blue, {3, 2}}, {Red, {3, 2}}}, {{{0, 10}, colored(Red)}}}));

TEST(AttributedStringTest, EffectiveRangeSpansRunsThatShareTheAttribute) {
    AttributedString string("abcdef", colored(Red));
    ASSERT_TRUE(string.addAttribute("NSFont", std::string("Helvetica"), {2, 2}));
    // The font splits the text into [0,2), [2,4) and [4,6), all of them red.
    ASSERT_EQ(string.runs().size(), 3u);

    Range effective;
    EXPECT_EQ(string.attribute(Foreground, 0, &effective), Value(Red));
    // The range spans all three runs because they agree on the foreground colour, even though they
    // differ in font.
    EXPECT_EQ(effective, (Range{0, 6}));
    EXPECT_EQ(string.attribute("NSFont", 0, &effective), std::nullopt);
    // Absence counts as a value too, so the range stops at 2, where the font begins.
    EXPECT_EQ(effective, (Range{0, 2}));
    EXPECT_EQ(string.attribute("NSFont", 3, &effective), Value(std::string("Helvetica")));
    EXPECT_EQ(effective, (Range{2, 2}));
    EXPECT_EQ(string.attribute(Foreground, 6, &effective), std::nullopt);
    // Position 6 equals the length, so no run holds it and the location is NotFound.
    EXPECT_EQ(effective, (Range{Range::NotFound, 0}));
}

TEST(AttributedStringTest, RangesOutsideTheTextAreRefusedAndChangeNothing) {
    AttributedString string("Email", colored(LightGray));
    const AttributedString before = string;
    // Each range ends or starts past the 5 units; the last one's location plus length would
    // overflow size_t and is still refused rather than wrapping.
    for (const Range range : {Range{5, 1}, Range{0, 6}, Range{6, 0}, Range{Range::NotFound, 0},
                              Range{1, std::numeric_limits<std::size_t>::max()}}) {
        EXPECT_FALSE(string.addAttribute(Foreground, Red, range)) << range;
    }
    EXPECT_EQ(string, before);
    // An empty range right at the end is accepted but adds nothing.
    EXPECT_TRUE(string.addAttribute(Foreground, Red, {5, 0}));
    EXPECT_EQ(string, before);

    AttributedString empty;
    EXPECT_TRUE(empty.addAttribute(Foreground, Red, {0, 0}));
    EXPECT_FALSE(empty.addAttribute(Foreground, Red, {0, 1}));
    // An empty string has no runs at all, not a single empty run.
    EXPECT_TRUE(empty.runs().empty());
    EXPECT_EQ(empty.attribute(Foreground, 0), std::nullopt);
}

TEST(AttributedStringTest, PositionsCountSurrogatePairsAsTwoUnits) {
    // The code point is above U+FFFF and takes two UTF-16 units, so with the space and "ok" the
    // length is 5 and {3,2} covers "ok".
    AttributedString string("\U0001F44D ok");
    ASSERT_TRUE(string.addAttribute(Foreground, Red, {3, 2}));
    EXPECT_EQ(string.length(), 5u);
    EXPECT_EQ(string.runs(), (std::vector<AttributeRun>{{{0, 3}, {}}, {{3, 2}, colored(Red)}}));

    // An invalid UTF-8 byte is replaced by U+FFFD on construction, which counts as one unit.
    AttributedString broken("a\xFF");
    EXPECT_EQ(broken.string(), "a\uFFFD");
    EXPECT_EQ(broken.length(), 2u);
}

TEST(AttributedStringTest, EqualWhenTextAndAttributesAgreeAtEveryPosition) {
    AttributedString whole("abcde", colored(Red));
    AttributedString pieced("abc", colored(Red));
    pieced.append(AttributedString("de", colored(Red)));
    // Equality ignores run boundaries: two appended red runs equal one whole red run.
    EXPECT_EQ(pieced, whole);

    AttributedString recoloured = whole;
    ASSERT_TRUE(recoloured.addAttribute(Foreground, Blue, {4, 1}));
    EXPECT_NE(recoloured, whole);
    EXPECT_NE(AttributedString("abcdE", colored(Red)), whole);
    EXPECT_NE(AttributedString("abcde"), whole);

    AttributedString grown = whole;
    // Appending an empty string leaves the value unchanged.
    grown.append(AttributedString());
    EXPECT_EQ(grown, whole);
}

}  // namespace
