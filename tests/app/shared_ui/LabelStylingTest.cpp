/*
 * Checks setColoredText. The label keeps the whole string as its text, and each listed part gets a
 * foreground colour run over its first occurrence. Text outside every part is left in runs with no
 * attributes.
 */
#include <gtest/gtest.h>

#include "foundation/text/AttributedString.h"
#include "shared_ui/LabelStyling.h"

namespace {

using foundation::AttributedString;
using Runs = std::vector<AttributedString::Run>;
using uikit::Color;

// The attributes a coloured run carries: only a foreground colour, given as the colour's cgColor.
AttributedString::Attributes in(const Color& color) {
    return {{AttributedString::foregroundColorAttributeName, color.cgColor()}};
}

TEST(LabelStylingTest, TheConsentSentenceGetsItsThreeRuns) {
    const std::string sentence =
        "By signing up, you accept and agree to Fenwo\xE2\x80\x99s Disclaimer, Terms of Use, "
        "Acceptable Use, and Privacy Policy.";
    auto label = uikit::Label::create();
    setColoredText(*label, sentence,
                   {{"By signing up, you accept and agree to Fenwo\xE2\x80\x99s", Color::white()},
                    {"Disclaimer, Terms of Use, Acceptable Use", Color::red()},
                    {"and Privacy Policy", Color::white()}});
    EXPECT_EQ(label->text(), sentence);
    // Ranges count the three escaped bytes as one unit, so the first part ends at 46. The plain
    // gaps are the space at 46, the ", " at 87 and the closing full stop at 107.
    EXPECT_EQ(label->attributedText()->runs(), (Runs{
                                                   {{0, 46}, in(Color::white())},
                                                   {{46, 1}, {}},
                                                   {{47, 40}, in(Color::red())},
                                                   {{87, 2}, {}},
                                                   {{89, 18}, in(Color::white())},
                                                   {{107, 1}, {}},
                                               }));
}

TEST(LabelStylingTest, PartsColourTheirFirstOccurrenceInOrder) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, Color>> parts;
        Runs expected;
    };
    // Traced on "red and red": "red" colours only 0–3. "red and" (0–7) stays red only up to 4,
    // where "and red" takes 4–11 in blue. "RED" matches nothing, so one plain run covers all 11.
    // The missing "blue" still leaves "and" coloured at 4–7.
    const Case cases[] = {
        {"only the first occurrence",
         {{"red", Color::red()}},
         {{{0, 3}, in(Color::red())}, {{3, 8}, {}}}},
        {"a later part wins where they overlap",
         {{"red and", Color::red()}, {"and red", Color::blue()}},
         {{{0, 4}, in(Color::red())}, {{4, 7}, in(Color::blue())}}},
        {"case counts", {{"RED", Color::red()}}, {{{0, 11}, {}}}},
        {"an absent part is skipped, the rest still apply",
         {{"blue", Color::blue()}, {"and", Color::white()}},
         {{{0, 4}, {}}, {{4, 3}, in(Color::white())}, {{7, 4}, {}}}},
    };
    for (const Case& c : cases) {
        auto label = uikit::Label::create();
        setColoredText(*label, "red and red", c.parts);
        EXPECT_EQ(label->text(), "red and red");
        EXPECT_EQ(label->attributedText()->runs(), c.expected) << c.name;
    }
}

}  // namespace
