/*
 * Checks setRequiredPlaceholder, which replaces a text field's placeholder with the text plus " *
 * ", light gray over the text and red over the mark. Also checks setPlaceholderColor, which
 * recolours an existing attributed placeholder as a whole.
 */
#include <gtest/gtest.h>

#include "foundation/text/AttributedString.h"
#include "shared_ui/TextFieldStyling.h"

namespace {

using foundation::AttributedString;
using foundation::Range;
using Runs = std::vector<AttributedString::Run>;
using uikit::Color;
using uikit::TextField;

// Foreground-colour attributes for an opaque colour made of the given components.
AttributedString::Attributes colour(double red, double green, double blue) {
    return {
        {AttributedString::foregroundColorAttributeName, coregraphics::Color{red, green, blue, 1}}};
}

TEST(TextFieldStylingTest, ARequiredPlaceholderIsLightGrayWithARedMark) {
    struct Case {
        std::string text;
        std::string expected;
        std::size_t textUnits;
    };
    // Run lengths are counted in text units, not bytes. The red run is always the three units of "
    // * ".
    const Case cases[] = {
        {"Email", "Email * ", 5},
        {"\xF0\x9F\x98\x80 Name", "\xF0\x9F\x98\x80 Name * ", 7},  // the emoji is two units
        {"", " * ", 0},
    };
    for (const Case& c : cases) {
        auto field = TextField::create();
        field->setPlaceholder("old");
        setRequiredPlaceholder(*field, c.text);
        ASSERT_TRUE(field->attributedPlaceholder().has_value());
        EXPECT_EQ(field->placeholder(), c.expected);
        Runs expected;
        // An empty text gives no gray run at all, only the red one starting at 0.
        if (c.textUnits > 0) {
            expected.push_back({{0, c.textUnits}, colour(2.0 / 3, 2.0 / 3, 2.0 / 3)});
        }
        expected.push_back({{c.textUnits, 3}, colour(1, 0, 0)});
        EXPECT_EQ(field->attributedPlaceholder()->runs(), expected) << c.text;
    }
}

TEST(TextFieldStylingTest, PlaceholderColourRedrawsOnlyTheExistingPlainText) {
    // With no attributed placeholder to start from, setPlaceholderColor creates none.
    auto bare = TextField::create();
    setPlaceholderColor(*bare, Color::gray());
    EXPECT_FALSE(bare->attributedPlaceholder().has_value());

    auto field = TextField::create();
    setRequiredPlaceholder(*field, "Email");
    setPlaceholderColor(*field, Color::gray());
    EXPECT_EQ(field->attributedPlaceholder()->runs(), (Runs{{{0, 8}, colour(0.5, 0.5, 0.5)}}))
        << "the red mark turns gray too";

    // A placeholder carrying a font attribute: after recolouring, only one colour run over all six
    // units remains.
    AttributedString styled("Search", {{"NSFont", std::string("Avenir")}});
    field->setAttributedPlaceholder(styled);
    setPlaceholderColor(*field, Color::lightGray());
    EXPECT_EQ(field->attributedPlaceholder()->runs(),
              (Runs{{{0, 6}, colour(2.0 / 3, 2.0 / 3, 2.0 / 3)}}))
        << "earlier attributes go";
}

}  // namespace
