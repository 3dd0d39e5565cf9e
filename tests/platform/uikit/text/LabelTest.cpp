/*
 * Checks a label's text, attributed text, measured intrinsic size and the keys a storyboard sets
 * through the class registry. Each test builds its own label, so no state carries from one test to
 * the next except the registered classes.
 */
#include <gtest/gtest.h>

#include "foundation/objects/ClassRegistry.h"
#include "foundation/text/AttributedString.h"
#include "uikit/RegisterClasses.h"
#include "uikit/text/Label.h"

namespace {

using coregraphics::Size;
using foundation::AttributedString;
using foundation::Value;
using uikit::Color;
using uikit::Font;
using uikit::Label;

// Setting either text form updates the other. Plain text replaces any styled runs with an unstyled
// string, and clearing it with nullopt clears both forms.
TEST(LabelTest, PlainAndAttributedTextFollowEachOther) {
    auto label = Label::create();
    EXPECT_FALSE(label->text().has_value());
    EXPECT_FALSE(label->attributedText().has_value());

    AttributedString colored("Fenwo terms");
    // Range {6, 5} starts after "Fenwo " and covers the five letters of "terms", so only that word
    // is red.
    colored.addAttribute(AttributedString::foregroundColorAttributeName, Color::red().cgColor(),
                         {6, 5});
    label->setAttributedText(colored);
    EXPECT_EQ(label->text(), "Fenwo terms");
    EXPECT_EQ(label->attributedText(), colored);

    label->setText("Fenwo terms");
    ASSERT_TRUE(label->attributedText().has_value());
    EXPECT_EQ(label->attributedText(), AttributedString("Fenwo terms"))
        << "plain text carries no attributes of its own";

    label->setText(std::nullopt);
    EXPECT_FALSE(label->attributedText().has_value());
}

TEST(LabelTest, IntrinsicSizeComesFromTheShapedTextAndFont) {
    // Builds a fresh label on each call so that one measurement's font or line limit cannot leak
    // into the next.
    auto size = [](const std::optional<std::string>& text, double pointSize, int lines) {
        auto label = Label::create();
        label->setText(text);
        label->setFont(Font::systemFont(pointSize));
        label->setNumberOfLines(lines);
        return label->intrinsicContentSize();
    };
    // No text and an empty string both measure as zero, not as one empty line of the font's
    // height.
    EXPECT_EQ(size(std::nullopt, 17, 1), (Size{0, 0}));
    EXPECT_EQ(size("", 17, 1), (Size{0, 0}));

    const Font font = Font::systemFont(20);
    const Size hello = size("Hello", 20, 1);
    EXPECT_EQ(hello.height, font.lineHeight());
    EXPECT_GT(hello.width, 0);
    EXPECT_LT(hello.width, size("Hello world", 20, 1).width);
    EXPECT_LT(size("Hello", 10, 1).width, hello.width);
    // Glyphs, not a count of characters, make the width.
    EXPECT_LT(size("iii", 17, 1).width, size("WWW", 17, 1).width);

    // Lines break only at line breaks: the widest line, as many lines as allowed.
    const Size both = size("ab\ncdef", 20, 0);
    // With numberOfLines 0 both lines show, so the width is that of the wider line "cdef" and the
    // height about two line heights. With 1, only "ab" is measured.
    EXPECT_EQ(both.width, size("cdef", 20, 1).width);
    EXPECT_NEAR(both.height, 2 * font.lineHeight(), 1);
    EXPECT_EQ(size("ab\ncdef", 20, 1), size("ab", 20, 1));

    // Canonically equal texts shape alike: é decomposed or composed.
    EXPECT_EQ(size("e\xCC\x81t\xC3\xA9", 10, 1), size("\xC3\xA9t\xC3\xA9", 10, 1));
}

// Creating the label through its registered name "UILabel" is the path a storyboard takes, and the
// defaults checked here are what it has before any key is set.
TEST(LabelTest, AStoryboardSetsItsKeys) {
    uikit::registerClasses();
    auto label = std::dynamic_pointer_cast<Label>(
        foundation::ClassRegistry::shared().instantiate("UILabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->isUserInteractionEnabled());
    EXPECT_EQ(label->textColor(), Color::black());
    EXPECT_EQ(label->numberOfLines(), 1);

    EXPECT_TRUE(label->setValueForKey("text", std::string("Consent")));
    EXPECT_TRUE(label->setValueForKey("textColor", Color::white().cgColor()));
    // A textAlignment of 1 maps to center.
    EXPECT_TRUE(label->setValueForKey("textAlignment", 1.0));
    EXPECT_TRUE(label->setValueForKey("numberOfLines", 0.0));
    EXPECT_TRUE(label->setValueForKey("fontName", std::string("Avenir")));
    EXPECT_TRUE(label->setValueForKey("fontSize", 13.0));
    EXPECT_EQ(label->text(), "Consent");
    EXPECT_EQ(label->textColor(), Color::white());
    EXPECT_EQ(label->textAlignment(), uikit::TextAlignment::center);
    EXPECT_EQ(label->numberOfLines(), 0);
    EXPECT_EQ(label->font(), Font("Avenir", 13));

    label->setValueForKey("numberOfLines", 1e300);
    EXPECT_EQ(label->numberOfLines(), 0) << "a number beyond an int is ignored";
    // An empty Value sets the text back to none rather than being refused.
    label->setValueForKey("text", Value{});
    EXPECT_FALSE(label->text().has_value());
}

}  // namespace
