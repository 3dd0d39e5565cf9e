/*
 * Builds a container sized to the whole row, fills it with star image views left to right, and
 * adds it once to the target view.
 */
#include "shared_ui/RatingStars.h"

#include <algorithm>

#include "uikit/views/ImageView.h"

namespace {

// The whole filled stars of the rating: truncated towards zero, within 0...count. Comparing
// before converting keeps a huge or non-numeric rating from overflowing the conversion.
int filledStars(double rating, int count) {
    // Written as a negation so that a NaN rating, which fails every comparison, also fills
    // nothing.
    if (!(rating >= 1)) {
        return 0;
    }
    if (rating >= count) {
        return count;
    }
    return static_cast<int>(rating);
}

}  // namespace

void addRatingStars(uikit::View& view, int count, const std::shared_ptr<uikit::Image>& filledImage,
                    const std::shared_ptr<uikit::Image>& emptyImage, double rating,
                    coregraphics::CGFloat starWidth, coregraphics::CGFloat starHeight,
                    coregraphics::CGFloat spacing) {
    count = std::max(count, 0);
    // Five stars 20 wide with spacing 4 give 5*20 + 4*4 = 116; no stars give 0, not minus one gap.
    const coregraphics::CGFloat width = count == 0 ? 0 : count * starWidth + (count - 1) * spacing;
    auto strip = uikit::View::create(
        coregraphics::Rect(10, (view.frame().height() - starHeight) / 2, width, starHeight));

    const int filled = filledStars(rating, count);
    coregraphics::CGFloat x = 0;
    for (int i = 0; i < count; ++i) {
        auto star = uikit::ImageView::create(coregraphics::Rect(x, 0, starWidth, starHeight));
        star->setContentMode(uikit::ContentMode::scaleAspectFit);
        // A rating of 3.7 over five stars gives filled 3: indexes 0 to 2 are filled, 3 and 4
        // empty.
        star->setImage(i < filled ? filledImage : emptyImage);
        strip->addSubview(star);
        x += starWidth + spacing;
    }
    view.addSubview(strip);
}
