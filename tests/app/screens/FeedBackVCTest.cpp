/*
 * Loads the feedback scene through the test app environment and checks one rating view. The rating
 * view is black, 50 high, and sits on a screen view that is not black. It holds one strip of five
 * star image views, four filled and then one empty, and none of the stars takes touches.
 */
#include <gtest/gtest.h>

#include "app/support/AppEnvironment.h"
#include "screens/FeedBackVC.h"
#include "uikit/views/ImageView.h"

namespace {

using coregraphics::Rect;

TEST(FeedBackVCTest, ABlackRatingViewWithFourFilledStarsAndOneEmpty) {
    testsupport::AppEnvironment environment;
    auto screen = testsupport::AppEnvironment::loadScene<FeedBackVC>("feedback");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->preferredStatusBarStyle(), uikit::StatusBarStyle::lightContent);
    // The outlet is a weak reference, so lock yields null if nothing holds the view any more, and
    // the assertion stops the test before it is used.
    auto rating = screen->ratingViewCostmize.lock();
    ASSERT_NE(rating, nullptr);
    EXPECT_EQ(rating->backgroundColor(), uikit::Color::black());
    EXPECT_NE(screen->view()->backgroundColor(), uikit::Color::black());
    ASSERT_EQ(rating->frame().height(), 50);

    ASSERT_EQ(rating->subviews().size(), 1u);
    const auto& strip = rating->subviews()[0];
    // The strip is inset 10 on each side of the rating view, and its 30 height leaves 10 above and
    // below inside the 50.
    EXPECT_EQ(strip->frame(), Rect(10, 10, 190, 30));
    ASSERT_EQ(strip->subviews().size(), 5u);
    auto filled = uikit::Image::named("filled_star");
    auto empty = uikit::Image::named("empty_star");
    ASSERT_NE(filled, nullptr);
    ASSERT_NE(empty, nullptr);
    for (std::size_t i = 0; i < 5; ++i) {
        auto star = std::dynamic_pointer_cast<uikit::ImageView>(strip->subviews()[i]);
        ASSERT_NE(star, nullptr);
        // Stars are 30 wide and 40 apart, so the fifth spans 160 to 190, exactly the strip's 190
        // width.
        EXPECT_EQ(star->frame(), Rect(40.0 * i, 0, 30, 30));
        EXPECT_EQ(star->image(), i < 4 ? filled : empty) << i;
        EXPECT_FALSE(star->isUserInteractionEnabled()) << "the stars take no touches";
    }
}

}  // namespace
