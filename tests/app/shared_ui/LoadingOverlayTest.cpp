/*
 * Checks showLoader and hideLoader on a controller's root view. Showing adds at most one
 * half-transparent overlay, tagged loadingOverlayTag, on top of the root's subviews and sized to
 * its bounds at that moment, with a large white animating spinner centred in it. Hiding removes
 * that overlay and nothing else.
 */
#include <gtest/gtest.h>

#include "shared_ui/LoadingOverlay.h"
#include "uikit/views/ActivityIndicatorView.h"

namespace {

using coregraphics::Rect;
using uikit::View;

// A controller whose root view already holds one subview, so the tests can tell the overlay apart
// from the screen's own content.
std::shared_ptr<uikit::ViewController> screen(const Rect& frame) {
    auto controller = uikit::ViewController::create();
    controller->setView(View::create(frame));
    controller->view()->addSubview(View::create(Rect(24, 260, 342, 48)));
    return controller;
}

// Counts views tagged loadingOverlayTag in the whole tree, the given view included, so a nested
// duplicate would also be counted.
int overlaysIn(const View& view) {
    int count = view.tag() == loadingOverlayTag ? 1 : 0;
    for (const auto& subview : view.subviews()) {
        count += overlaysIn(*subview);
    }
    return count;
}

TEST(LoadingOverlayTest, ShowingTwiceAddsOneOverlayOverTheRootBounds) {
    auto controller = screen(Rect(0, 0, 390, 844));
    showLoader(*controller);
    showLoader(*controller);
    const auto& root = controller->view();
    EXPECT_EQ(overlaysIn(*root), 1);

    auto overlay = root->subviews().back();
    EXPECT_EQ(overlay->tag(), loadingOverlayTag) << "on top of the screen's own subviews";
    EXPECT_EQ(overlay->frame(), Rect(0, 0, 390, 844));
    EXPECT_EQ(overlay->backgroundColor(), uikit::Color::withRGBA(0, 0, 0, 0.5));
    EXPECT_TRUE(overlay->isUserInteractionEnabled()) << "it takes the touches beneath it";

    ASSERT_EQ(overlay->subviews().size(), 1u);
    auto spinner = std::dynamic_pointer_cast<uikit::ActivityIndicatorView>(overlay->subviews()[0]);
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->style(), uikit::ActivityIndicatorStyle::whiteLarge);
    EXPECT_TRUE(spinner->isAnimating());
    EXPECT_FALSE(spinner->isHidden());
    // The centre is half of the 390 × 844 overlay: (195, 422).
    EXPECT_EQ(spinner->center(), (coregraphics::Point{195, 422}));

    root->setFrame(Rect(0, 0, 428, 926));
    EXPECT_EQ(overlay->frame(), Rect(0, 0, 390, 844)) << "framed once, at show time";
}

TEST(LoadingOverlayTest, TheSpinnerIsCentredInTheOverlayWhateverTheRootBoundsOrigin) {
    auto controller = screen(Rect(0, 0, 320, 480));
    // With the bounds origin moved to y = 200, the overlay's frame follows the bounds. The
    // spinner's centre stays at half the size, (160, 240), in the overlay's own coordinates.
    controller->view()->setBounds(Rect(0, 200, 320, 480));
    showLoader(*controller);
    auto overlay = controller->view()->viewWithTag(loadingOverlayTag);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->frame(), Rect(0, 200, 320, 480)) << "over what the root view shows";
    EXPECT_EQ(overlay->subviews()[0]->center(), (coregraphics::Point{160, 240}));
}

TEST(LoadingOverlayTest, HidingRemovesTheOverlayAndIsHarmlessWithoutOne) {
    auto controller = screen(Rect(0, 0, 390, 844));
    // Hiding before anything is shown, and hiding twice, must leave the screen's own subview in
    // place.
    hideLoader(*controller);
    showLoader(*controller);
    hideLoader(*controller);
    EXPECT_EQ(controller->view()->viewWithTag(loadingOverlayTag), nullptr);
    hideLoader(*controller);
    EXPECT_EQ(controller->view()->subviews().size(), 1u) << "the screen's own views stay";

    showLoader(*controller);
    EXPECT_EQ(overlaysIn(*controller->view()), 1) << "it can be shown again";
}

TEST(LoadingOverlayTest, HidingNeverRemovesTheRootViewItself) {
    auto window = View::create(Rect(0, 0, 390, 844));
    auto controller = screen(Rect(0, 0, 390, 844));
    window->addSubview(controller->view());
    // Here the root view itself carries the overlay tag, and hideLoader must still leave it in its
    // window.
    controller->view()->setTag(loadingOverlayTag);
    hideLoader(*controller);
    EXPECT_EQ(controller->view()->superview(), window);
}

}  // namespace
