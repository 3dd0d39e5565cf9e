/*
 * Checks addRatingStars. Each call adds one strip of star image views to the view. The whole part
 * of the rating, capped at the star count, decides how many stars from the left use the filled
 * image.
 */
#include <gtest/gtest.h>

#include <limits>

#include "shared_ui/RatingStars.h"
#include "uikit/views/ImageView.h"

namespace {

using coregraphics::Rect;
using uikit::Image;
using uikit::ImageView;

TEST(RatingStarsTest, TheWholePartOfTheRatingFillsStarsFromTheLeft) {
    auto filled = Image::named("filled_star");
    auto empty = Image::named("empty_star");
    ASSERT_NE(filled, nullptr);
    ASSERT_NE(empty, nullptr);
    struct Case {
        double rating;
        int filled;
    };
    // 4.5 gives 4 filled stars and 7 is capped at the 5 stars. 0.9, a negative rating and NaN fill
    // none.
    const Case cases[] = {
        {4.5, 4}, {7, 5},    {5, 5},
        {0.9, 0}, {-0.5, 0}, {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        auto view = uikit::View::create(Rect(0, 0, 353, 100));
        addRatingStars(*view, 5, filled, empty, c.rating, 30, 30, 10);
        ASSERT_EQ(view->subviews().size(), 1u);
        const auto& strip = view->subviews()[0];
        // Five 30-point stars with 10-point gaps give 5 × 30 + 4 × 10 = 190 wide. The strip sits
        // at x 10 and is centred vertically at (100 - 30) / 2 = 35.
        EXPECT_EQ(strip->frame(), Rect(10, 35, 190, 30));
        ASSERT_EQ(strip->subviews().size(), 5u);
        for (int i = 0; i < 5; ++i) {
            auto star = std::dynamic_pointer_cast<ImageView>(strip->subviews()[i]);
            ASSERT_NE(star, nullptr);
            EXPECT_EQ(star->frame(), Rect(40.0 * i, 0, 30, 30));
            EXPECT_EQ(star->contentMode(), uikit::ContentMode::scaleAspectFit);
            EXPECT_EQ(star->image(), i < c.filled ? filled : empty) << c.rating << " star " << i;
        }
    }
}

TEST(RatingStarsTest, EveryCallAddsAStripAndNoStarsStillMakeOne) {
    auto view = uikit::View::create(Rect(0, 0, 200, 50));
    // Null images are accepted. A count of zero or below still adds a strip, zero wide and with no
    // stars.
    addRatingStars(*view, 5, nullptr, nullptr, 3, 20, 20, 4);
    addRatingStars(*view, 0, nullptr, nullptr, 3, 20, 20, 4);
    addRatingStars(*view, -2, nullptr, nullptr, 3, 20, 20, 4);
    ASSERT_EQ(view->subviews().size(), 3u);
    // 5 × 20 + 4 × 4 = 116 wide, at y (50 - 20) / 2 = 15.
    EXPECT_EQ(view->subviews()[0]->frame(), Rect(10, 15, 116, 20));
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(view->subviews()[i]->frame(), Rect(10, 15, 0, 20));
        EXPECT_TRUE(view->subviews()[i]->subviews().empty());
    }
}

}  // namespace
