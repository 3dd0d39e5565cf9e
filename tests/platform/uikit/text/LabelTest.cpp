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

TEST(LabelTest, PlainAndAttributedTextFollowEachOther) {
    auto label = Label::create();
    EXPECT_FALSE(label->text().has_value());
    EXPECT_FALSE(label->attributedText().has_value());

    AttributedString colored("Fenwo terms");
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

TEST(LabelTest, IntrinsicSizeIsEstimatedFromTheTextAndFont) {
    struct Case {
        std::optional<std::string> text;
        double pointSize;
        int lines;
        Size expected;
    };
    const Case cases[] = {
        {std::nullopt, 17, 1, {0, 0}},
        {"", 17, 1, {0, 0}},
        {"Hello", 20, 1, {50, 24}},
        {"Hi", 17, 1, {17, 21}},                  // 1.2 x 17 = 20.4, rounded up
        {"ab\ncdef", 20, 0, {40, 48}},            // the widest of two lines
        {"ab\ncdef", 20, 1, {20, 24}},            // only the first line
        {"e\xCC\x81t\xC3\xA9", 10, 1, {15, 12}},  // three characters: é decomposed, t, é
    };
    for (const Case& c : cases) {
        auto label = Label::create();
        label->setText(c.text);
        label->setFont(Font::systemFont(c.pointSize));
        label->setNumberOfLines(c.lines);
        EXPECT_EQ(label->intrinsicContentSize(), c.expected) << c.text.value_or("(none)");
    }
}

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
    label->setValueForKey("text", Value{});
    EXPECT_FALSE(label->text().has_value());
}

}  // namespace
