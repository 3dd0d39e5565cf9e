/*
 * Snapshot tests for two views that draw without text: the activity indicator, which must draw
 * nothing until it is started, and the image view, whose content mode decides where the same star
 * image lands in a 200 by 40 frame.
 */
#include <gtest/gtest.h>

#include "platform/support/PixelProbes.h"
#include "uikit/application/ViewSnapshot.h"
#include "uikit/views/ActivityIndicatorView.h"
#include "uikit/views/ImageView.h"

namespace {

using coregraphics::Rect;

TEST(ControlDrawingTest, TheActivityIndicatorDrawsSpokesRoundAnEmptyCentre) {
    auto spinner = uikit::ActivityIndicatorView::create(uikit::ActivityIndicatorStyle::large);
    spinner->setColor(uikit::Color::red());
    EXPECT_FALSE(testsupport::inkBounds(uikit::snapshotView(*spinner)).has_value())
        << "a stopped spinner hides";
    // Starting the spinner is what makes it draw.
    spinner->startAnimating();
    const auto picture = uikit::snapshotView(*spinner);
    const auto ink = testsupport::inkBounds(picture);
    ASSERT_TRUE(ink.has_value());
    EXPECT_GT(ink->width(), 30);
    // Ink must stay within 37 points; 18.5, half of that, is the centre, which must stay clear.
    EXPECT_LE(ink->maxX(), 37);
    EXPECT_EQ(picture.colorAtPoint({18.5, 18.5}).alpha, 0) << "the centre stays clear";
    // The leading spoke points up, in the full colour.
    const auto top = picture.colorAtPoint({18.5, 4});
    EXPECT_GT(top.red, 0.9);
    EXPECT_GT(top.alpha, 0.9);
}

TEST(ControlDrawingTest, ImageViewsPlaceTheirImageByContentMode) {
    auto star = uikit::Image::named("filled_star");
    ASSERT_NE(star, nullptr);
    auto view = uikit::ImageView::create(Rect(0, 0, 200, 40));
    view->setImage(star);

    // The same view is redrawn after each mode change, so each snapshot reflects only the mode set
    // just before it.
    view->setContentMode(uikit::ContentMode::scaleToFill);
    const auto stretched = testsupport::inkBounds(uikit::snapshotView(*view));
    ASSERT_TRUE(stretched.has_value());
    EXPECT_GT(stretched->width(), 150);

    view->setContentMode(uikit::ContentMode::scaleAspectFit);
    const auto fitted = testsupport::inkBounds(uikit::snapshotView(*view));
    ASSERT_TRUE(fitted.has_value());
    // Aspect fit must keep the image centred at x 100, half the view's width, and no wider than 41
    // points.
    EXPECT_NEAR(fitted->midX(), 100, 1);
    EXPECT_LE(fitted->width(), 41);

    view->setContentMode(uikit::ContentMode::left);
    const auto left = testsupport::inkBounds(uikit::snapshotView(*view));
    ASSERT_TRUE(left.has_value());
    EXPECT_LT(left->minX(), 2);
    // In left mode the image starts at the left edge and is drawn no wider than its own size.
    EXPECT_LE(left->width(), star->size().width);
}

}  // namespace
