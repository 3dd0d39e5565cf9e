/*
 * Checks the activity indicator's styles, its hiding while stopped, and the keys a storyboard
 * sets. Each style case pairs the raw number a storyboard stores with the frame side and default
 * colour that style must give.
 */
#include <gtest/gtest.h>

#include "foundation/objects/ClassRegistry.h"
#include "uikit/RegisterClasses.h"
#include "uikit/views/ActivityIndicatorView.h"

namespace {

using Style = uikit::ActivityIndicatorView::Style;
using uikit::ActivityIndicatorView;
using uikit::Color;

TEST(ActivityIndicatorViewTest, StylesKeepThePlatformValuesSizesAndColours) {
    struct Case {
        Style style;
        int value;
        double side;
        Color color;
    };
    // The large styles, raw values 0 and 101, get a 37-point square and the rest 20. The white
    // styles default to white and the others to gray.
    const Case cases[] = {
        {Style::whiteLarge, 0, 37, Color::white()}, {Style::white, 1, 20, Color::white()},
        {Style::gray, 2, 20, Color::gray()},        {Style::medium, 100, 20, Color::gray()},
        {Style::large, 101, 37, Color::gray()},
    };
    for (const Case& c : cases) {
        auto indicator = ActivityIndicatorView::create(c.style);
        EXPECT_EQ(static_cast<int>(indicator->style()), c.value);
        EXPECT_EQ(indicator->frame(), coregraphics::Rect(0, 0, c.side, c.side)) << c.value;
        EXPECT_EQ(indicator->intrinsicContentSize(), (coregraphics::Size{c.side, c.side}));
        EXPECT_EQ(indicator->color(), c.color) << c.value;
    }
    auto indicator = ActivityIndicatorView::create(Style::whiteLarge);
    indicator->setColor(Color::red());
    EXPECT_EQ(indicator->color(), Color::red());
    // Clearing the colour with nullopt falls back to the style's default, which is white for
    // whiteLarge.
    indicator->setColor(std::nullopt);
    EXPECT_EQ(indicator->color(), Color::white());
}

TEST(ActivityIndicatorViewTest, AStoppedIndicatorHidesUnlessToldOtherwise) {
    // A new indicator is stopped and, since it hides when stopped by default, starts hidden.
    auto indicator = ActivityIndicatorView::create();
    EXPECT_FALSE(indicator->isAnimating());
    EXPECT_TRUE(indicator->isHidden());
    indicator->startAnimating();
    EXPECT_TRUE(indicator->isAnimating());
    EXPECT_FALSE(indicator->isHidden());
    indicator->stopAnimating();
    EXPECT_TRUE(indicator->isHidden());

    // With hidesWhenStopped off, stopping leaves visibility as it was set, here shown.
    indicator->setHidesWhenStopped(false);
    indicator->setHidden(false);
    indicator->startAnimating();
    indicator->stopAnimating();
    EXPECT_FALSE(indicator->isHidden());
}

TEST(ActivityIndicatorViewTest, AStoryboardSetsItsKeys) {
    uikit::registerClasses();
    auto indicator = std::dynamic_pointer_cast<ActivityIndicatorView>(
        foundation::ClassRegistry::shared().instantiate("UIActivityIndicatorView"));
    ASSERT_NE(indicator, nullptr);
    // 101 is the raw value of Style::large, and setting animating to true starts the indicator,
    // which also shows it.
    EXPECT_TRUE(indicator->setValueForKey("style", 101.0));
    EXPECT_TRUE(indicator->setValueForKey("animating", true));
    EXPECT_EQ(indicator->style(), Style::large);
    EXPECT_TRUE(indicator->isAnimating());
    EXPECT_FALSE(indicator->isHidden());
}

}  // namespace
