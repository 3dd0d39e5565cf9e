/*
 * Gives the feedback screen a light status bar. After load it fills the connected rating view with
 * a black background and a row of star images at a fixed rating; nothing here reads or stores a
 * rating.
 */
#include "screens/FeedBackVC.h"

#include "foundation/objects/ClassBuilder.h"
#include "shared_ui/RatingStars.h"
#include "uikit/views/Image.h"

uikit::StatusBarStyle FeedBackVC::preferredStatusBarStyle() const {
    return uikit::StatusBarStyle::lightContent;
}

void FeedBackVC::viewDidLoad() {
    uikit::ViewController::viewDidLoad();
    auto ratingView = ratingViewCostmize.lock();
    // Without the rating view the screen keeps its storyboard look.
    if (!ratingView) {
        return;
    }
    ratingView->setBackgroundColor(uikit::Color::black());
    // Both images are looked up by name in the app's assets.
    auto filled = uikit::Image::named("filled_star");
    auto empty = uikit::Image::named("empty_star");
    addRatingStars(*ratingView, 5, filled, empty, 4.5, 30, 30, 10);
}

foundation::ClassInfo FeedBackVC::describeClass() {
    return foundation::ClassBuilder<FeedBackVC>("FeedBackVC", "UIViewController")
        .withCoder(
            [](foundation::Coder& c) { return ViewController::makeWithCoder<FeedBackVC>(c); })
        .outlet("ratingViewCostmize", &FeedBackVC::ratingViewCostmize)
        .build();
}
