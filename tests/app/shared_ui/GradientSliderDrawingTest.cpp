#include <gtest/gtest.h>

#include "app/support/AppEnvironment.h"
#include "shared_ui/GradientSlider.h"
#include "uikit/application/ViewSnapshot.h"

namespace {

using coregraphics::Rect;

// The middle of the white thumb along the slider's middle row, from the picture.
std::optional<double> thumbCentre(GradientSlider& slider) {
    const auto picture = uikit::snapshotView(slider);
    const double y = slider.bounds().midY();
    double sum = 0;
    int count = 0;
    for (double x = 0; x < slider.bounds().width(); x += 0.5) {
        const auto c = picture.colorAtPoint({x, y});
        if (c.alpha > 0.95 && c.red > 0.95 && c.green > 0.95 && c.blue > 0.95) {
            sum += x;
            ++count;
        }
    }
    return count > 0 ? std::optional(sum / count + 0.25) : std::nullopt;
}

TEST(GradientSliderDrawingTest, TheThumbSitsWhereTheValuePutsIt) {
    testsupport::AppEnvironment environment;
    auto slider = GradientSlider::create(Rect(0, 0, 300, 60));
    slider->setMinColor(uikit::Color::black());
    slider->setMaxColor(uikit::Color::red());
    slider->layoutIfNeeded();

    double previous = -1;
    for (double value : {0.0, 0.25, 0.5, 0.75, 1.0}) {
        slider->setValue(value);
        const auto centre = thumbCentre(*slider);
        ASSERT_TRUE(centre.has_value()) << "the thumb shows at " << value;
        // Drawn where the value placed the thumb layer, to within a pixel.
        EXPECT_NEAR(*centre, slider->_thumbLayer->position().x, 0.5) << value;
        EXPECT_GT(*centre, previous) << "a larger value sits further right";
        previous = *centre;
    }
    // The ends of the range put the thumb at the ends of the slider.
    slider->setValue(0);
    EXPECT_LT(*thumbCentre(*slider), 40);
    slider->setValue(1);
    EXPECT_GT(*thumbCentre(*slider), 260);

    // The track runs from the minimum colour to the maximum colour under the thumb's path.
    slider->setValue(0);
    const auto picture = uikit::snapshotView(*slider);
    const auto right = picture.colorAtPoint({slider->bounds().width() - 20, 30});
    EXPECT_GT(right.red, 0.8);
    EXPECT_LT(right.green, 0.2);
}

}  // namespace
