/*
 * Tests LayerRenderer by building small layer trees, rendering them and sampling colours of the
 * result, either by point with colorAtPoint or by pixel with pixelAt. Most tests use the static
 * snapshot at a given scale. The last keeps one LayerRenderer across frames and checks which rects
 * (in points) each renderFrame call redraws after a change. It also checks that the renderer's
 * kept bitmap still equals a fresh snapshot of the same tree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "coregraphics/Bitmap.h"
#include "foundation/objects/Object.h"
#include "quartzcore/GradientLayer.h"
#include "quartzcore/Layer.h"
#include "render/LayerRenderer.h"

namespace {

using coregraphics::Bitmap;
using coregraphics::Color;
using coregraphics::Point;
using coregraphics::Rect;
using quartzcore::GradientLayer;
using quartzcore::Layer;
using quartzcore::LayerRef;
using render::LayerRenderer;

const Color red{1, 0, 0, 1};
const Color blue{0, 0, 1, 1};
const Color white{1, 1, 1, 1};
// Transparent black; near compares only alpha when the expected alpha is 0, so any fully clear
// pixel matches this.
const Color clear{0, 0, 0, 0};

LayerRef makeLayer(const Rect& frame, std::optional<Color> background = std::nullopt) {
    auto layer = Layer::create();
    layer->setFrame(frame);
    layer->setBackgroundColor(background);
    return layer;
}

// Colours match within one step of 8-bit rounding (and premultiplication).
::testing::AssertionResult near(const Color& actual, const Color& expected, double slack = 0.02) {
    auto close = [slack](double a, double b) { return std::abs(a - b) <= slack; };
    // With an expected alpha of 0 the colour components are not compared at all, since a fully
    // transparent pixel shows nothing whatever they hold.
    if (close(actual.alpha, expected.alpha) &&
        (expected.alpha == 0 ||
         (close(actual.red, expected.red) && close(actual.green, expected.green) &&
          close(actual.blue, expected.blue)))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << actual << " is not " << expected;
}

// Mean of the three colour components, ignoring alpha: white gives 1 and anything darker gives
// less.
double brightness(const Color& c) {
    return (c.red + c.green + c.blue) / 3;
}

TEST(LayerRendererTest, DrawsBackgroundsInSublayerOrderAtTheScale) {
    auto root = makeLayer(Rect(0, 0, 100, 100), white);
    root->addSublayer(makeLayer(Rect(10, 10, 40, 40), red));
    root->addSublayer(makeLayer(Rect(30, 30, 40, 40), blue));  // on top of the red one
    auto hidden = makeLayer(Rect(0, 80, 100, 20), red);
    hidden->setHidden(true);
    root->addSublayer(hidden);

    // Scale 2 turns the 100-point root into 200 by 200 pixels; colorAtPoint takes points while
    // pixelAt takes pixels.
    Bitmap picture = LayerRenderer::snapshot(*root, 2);
    EXPECT_EQ(picture.pixelWidth(), 200);
    EXPECT_EQ(picture.pixelHeight(), 200);
    EXPECT_TRUE(near(picture.colorAtPoint({20, 20}), red));
    // (40, 40) lies in both the red square (10 to 50) and the blue one (30 to 70); blue was added
    // later, so it is drawn over red.
    EXPECT_TRUE(near(picture.colorAtPoint({40, 40}), blue));
    EXPECT_TRUE(near(picture.colorAtPoint({65, 65}), blue));
    // (90, 90) lies inside the hidden red layer (y 80 to 100), so white here shows that hidden
    // layers are skipped.
    EXPECT_TRUE(near(picture.colorAtPoint({90, 90}), white));
    // The red layer's edge falls on a pixel boundary at scale 2: sharp on both sides.
    EXPECT_TRUE(near(picture.pixelAt(19, 30), white));
    // Pixel row 30 is y = 15 points, inside the red square's 10 to 50.
    EXPECT_TRUE(near(picture.pixelAt(20, 30), red));
}

TEST(LayerRendererTest, MasksToRoundedBoundsAndDrawsTheBorderOnTop) {
    // The root has no background, so anything outside the card's drawing stays clear.
    auto root = makeLayer(Rect(0, 0, 100, 100));
    auto card = makeLayer(Rect(0, 0, 100, 100), blue);
    card->setCornerRadius(30);
    card->setMasksToBounds(true);
    // The sublayer reaches 20 points past every edge of the card, so only the mask can keep it out
    // of the corners.
    card->addSublayer(makeLayer(Rect(-20, -20, 140, 140), red));  // spills everywhere
    card->setBorderWidth(4);
    card->setBorderColor(white);
    root->addSublayer(card);

    Bitmap picture = LayerRenderer::snapshot(*root, 2);
    // (2, 2) is about 39.6 points from the corner arc's centre at (30, 30), outside the 30-point
    // radius.
    EXPECT_TRUE(near(picture.colorAtPoint({2, 2}), clear)) << "the masked corner is clear";
    EXPECT_TRUE(near(picture.colorAtPoint({50, 50}), red));
    // The 4-point border lies within y 0 to 4 and covers the red sublayer there; y = 6 is already
    // past it.
    EXPECT_TRUE(near(picture.colorAtPoint({50, 1}), white)) << "the border is inside the edge";
    EXPECT_TRUE(near(picture.colorAtPoint({50, 6}), red));

    // Without masking the sublayer shows beyond the rounded corner.
    card->setMasksToBounds(false);
    // A second snapshot of the same, now changed tree; the corner now shows the red sublayer that
    // spills past the rounded edge.
    auto unmasked = LayerRenderer::snapshot(*root, 2);
    EXPECT_TRUE(near(unmasked.colorAtPoint({2, 2}), red));
}

TEST(LayerRendererTest, ShadowDarkensAroundTheLayerAndFadesWithDistance) {
    auto root = makeLayer(Rect(0, 0, 200, 200), white);
    // The card is as white as the root, so only the shadow can change brightness anywhere.
    auto card = makeLayer(Rect(50, 50, 100, 100), white);
    card->setShadowOpacity(0.8f);
    card->setShadowRadius(6);
    card->setShadowOffset({0, 6});
    root->addSublayer(card);

    Bitmap picture = LayerRenderer::snapshot(*root, 2);
    // The card ends at y 150; offset 6 moves the shadow's shape down to 156 and blur radius 6
    // spreads it. So 153, 160 and 190 lie ever further from the edge.
    const double nearBelow = brightness(picture.colorAtPoint({100, 153}));
    const double furtherBelow = brightness(picture.colorAtPoint({100, 160}));
    const double farAway = brightness(picture.colorAtPoint({100, 190}));
    EXPECT_LT(nearBelow, 0.9) << "the shadow darkens just outside the bounds";
    EXPECT_LT(nearBelow, furtherBelow);
    EXPECT_LT(furtherBelow, farAway);
    // 190 is 34 points past the offset edge, well beyond the blur, so the background shows
    // unchanged.
    EXPECT_TRUE(near(picture.colorAtPoint({100, 190}), white));
    EXPECT_TRUE(near(picture.colorAtPoint({100, 100}), white)) << "the layer covers its shadow";
    // The offset pushes the shadow down: less of it shows above.
    EXPECT_GT(brightness(picture.colorAtPoint({100, 47})), nearBelow);
}

TEST(LayerRendererTest, GradientRunsFromItsStartColourToItsEndColour) {
    auto gradient = GradientLayer::create();
    // Start and end points are in unit coordinates of the layer: (0, 0.5) to (1, 0.5) runs left to
    // right along the middle.
    gradient->setFrame(Rect(0, 0, 200, 20));
    gradient->setColors({red, blue});
    gradient->setStartPoint({0, 0.5});
    gradient->setEndPoint({1, 0.5});

    Bitmap picture = LayerRenderer::snapshot(*gradient, 2);
    // Sampled 0.2 points in from each end, where the colour is still within the slack of the end
    // colours.
    EXPECT_TRUE(near(picture.colorAtPoint({0.2, 10}), red));
    EXPECT_TRUE(near(picture.colorAtPoint({199.8, 10}), blue));
    // x = 100 is halfway along 200 points, so red and blue each come to about 0.5.
    const Color middle = picture.colorAtPoint({100, 10});
    EXPECT_NEAR(middle.red, 0.5, 0.02);
    EXPECT_NEAR(middle.blue, 0.5, 0.02);

    // Locations hold the start colour up to its location.
    gradient->setLocations(std::vector<double>{0.5, 1});
    // With locations {0.5, 1} red holds up to x = 100, then blends to blue at 200. So 90 is pure
    // red, and 150, halfway through the blend, has blue at 0.5.
    Bitmap held = LayerRenderer::snapshot(*gradient, 2);
    EXPECT_TRUE(near(held.colorAtPoint({90, 10}), red));
    EXPECT_NEAR(held.colorAtPoint({150, 10}).blue, 0.5, 0.02);
}

TEST(LayerRendererTest, OpacityAppliesToALayerAndItsSublayersAsOnePicture) {
    auto root = makeLayer(Rect(0, 0, 100, 100), white);
    // The group has no background; its two blue children overlap over x 40 to 60.
    auto group = makeLayer(Rect(0, 0, 100, 100));
    group->addSublayer(makeLayer(Rect(0, 0, 60, 100), blue));
    group->addSublayer(makeLayer(Rect(40, 0, 60, 100), blue));
    group->setOpacity(0.5f);
    root->addSublayer(group);

    Bitmap picture = LayerRenderer::snapshot(*root, 1);
    const Color single = picture.colorAtPoint({20, 50});
    const Color overlap = picture.colorAtPoint({50, 50});
    // Blue at half opacity over white: red and green are 0.5 × 0 + 0.5 × 1 = 0.5, and blue stays
    // 1.
    EXPECT_TRUE(near(single, {0.5, 0.5, 1, 1}));
    // Blending each child by itself would put half-blue twice over the overlap, leaving red at
    // 0.25 instead of 0.5. Equality means the group is flattened first.
    EXPECT_TRUE(near(overlap, single)) << "overlapping sublayers do not add up";
}

// A bitmap that a layer can show: 8 by 8 pixels at scale 2 (4 points square), the left half
// red and the right half blue.
class TwoColourImage : public foundation::Object, public coregraphics::BitmapSource {
  public:
    // Fills 8 rows of 8 RGBA pixels, 4 bytes each: opaque red where x < 4 and opaque blue
    // otherwise. Bitmap::fromRGBA at scale 2 makes it 4 points square.
    TwoColourImage() {
        std::vector<std::uint8_t> rgba;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const bool left = x < 4;
                rgba.insert(rgba.end(),
                            {std::uint8_t(left ? 255 : 0), 0, std::uint8_t(left ? 0 : 255), 255});
            }
        }
        bitmap_ = std::make_unique<Bitmap>(Bitmap::fromRGBA(rgba.data(), 8, 8, 2));
    }
    const Bitmap& bitmap() const override { return *bitmap_; }

  private:
    std::unique_ptr<Bitmap> bitmap_;
};

TEST(LayerRendererTest, PlacesContentsByGravity) {
    using quartzcore::ContentsGravity;
    // 40 by 20 points with no background, so wherever the contents do not reach the picture stays
    // clear.
    auto layer = makeLayer(Rect(0, 0, 40, 20));
    layer->setContents(std::make_shared<TwoColourImage>());

    struct Case {
        ContentsGravity gravity;
        Point red;
        Point blue;
        Point empty;
    };
    // Each case names a point expected red, one blue and one clear. With topLeft the image takes x
    // 0 to 4 and y 0 to 4 (red 0 to 2, blue 2 to 4). With bottomRight it takes x 36 to 40 and y 16
    // to 20 (red 36 to 38, blue 38 to 40).
    const Case cases[] = {
        {ContentsGravity::resize, {5, 10}, {35, 10}, {-1, -1}},
        // Fit: 20 points square in the middle.
        {ContentsGravity::resizeAspect, {13, 10}, {27, 10}, {5, 10}},
        // Fill: 40 square, centred, so only its middle rows show.
        {ContentsGravity::resizeAspectFill, {5, 10}, {35, 10}, {-1, -1}},
        // Four points at the corner, unscaled.
        {ContentsGravity::topLeft, {1, 1}, {3, 1}, {20, 10}},
        {ContentsGravity::bottomRight, {37, 18}, {39, 18}, {20, 10}},
    };
    for (const Case& c : cases) {
        layer->setContentsGravity(c.gravity);
        Bitmap picture = LayerRenderer::snapshot(*layer, 2);
        // Printed with a failure to tell which case failed.
        const int gravity = static_cast<int>(c.gravity);
        EXPECT_TRUE(near(picture.colorAtPoint(c.red), red)) << gravity;
        EXPECT_TRUE(near(picture.colorAtPoint(c.blue), blue)) << gravity;
        // A negative x marks a case with no point that must be clear.
        if (c.empty.x >= 0) {
            EXPECT_TRUE(near(picture.colorAtPoint(c.empty), clear)) << gravity;
        }
    }
}

// The frame's picture must always equal a fresh drawing of the whole tree.
void expectSamePicture(const Bitmap& a, const Bitmap& b) {
    ASSERT_EQ(a.pixelWidth(), b.pixelWidth());
    for (int y = 0; y < a.pixelHeight(); ++y) {
        for (int x = 0; x < a.pixelWidth(); ++x) {
            // ASSERT leaves this helper at the first differing pixel, reporting its coordinates,
            // instead of one failure per pixel.
            ASSERT_EQ(a.pixelAt(x, y), b.pixelAt(x, y)) << x << "," << y;
        }
    }
}

TEST(LayerRendererTest, AFrameRedrawsOnlyWhatChanged) {
    auto root = makeLayer(Rect(0, 0, 100, 100), white);
    auto a = makeLayer(Rect(10, 10, 20, 20), red);
    auto b = makeLayer(Rect(60, 60, 20, 20), blue);
    auto child = makeLayer(Rect(2, 2, 4, 4), white);
    b->addSublayer(child);
    root->addSublayer(a);
    root->addSublayer(b);

    // The renderer keeps one 100 by 100 point bitmap at scale 2 across frames; each renderFrame
    // returns the rects, in points, that it redrew.
    LayerRenderer renderer({100, 100}, 2);
    // The first frame has nothing kept, so it redraws the whole root; repeating it with no change
    // redraws nothing.
    EXPECT_EQ(renderer.renderFrame(*root, 0), std::vector<Rect>{Rect(0, 0, 100, 100)});
    EXPECT_TRUE(renderer.renderFrame(*root, 0).empty()) << "nothing changed";

    a->setBackgroundColor(blue);
    EXPECT_EQ(renderer.renderFrame(*root, 0), std::vector<Rect>{Rect(10, 10, 20, 20)});
    EXPECT_TRUE(near(renderer.bitmap().colorAtPoint({20, 20}), blue));

    // A change below a layer redraws the sublayer's area only, at its place in the root.
    child->setBackgroundColor(red);
    // The child's (2, 2) inside b, which sits at (60, 60), becomes (62, 62) in the root.
    EXPECT_EQ(renderer.renderFrame(*root, 0), std::vector<Rect>{Rect(62, 62, 4, 4)});

    // Moving redraws where the layer was and where it is.
    a->setFrame(Rect(40, 10, 20, 20));
    auto moved = renderer.renderFrame(*root, 0);
    // The old frame comes first, then the new one.
    EXPECT_EQ(moved, (std::vector<Rect>{Rect(10, 10, 20, 20), Rect(40, 10, 20, 20)}));

    // Removing redraws what the layer covered.
    b->removeFromSuperlayer();
    // b's 20-point square also covers its child, so one rect suffices.
    EXPECT_EQ(renderer.renderFrame(*root, 0), std::vector<Rect>{Rect(60, 60, 20, 20)});
    expectSamePicture(renderer.bitmap(), LayerRenderer::snapshot(*root, 2));

    // A shadow widens what a change covers.
    a->setShadowOpacity(1);
    a->setShadowOffset({0, 0});
    a->setShadowRadius(2);
    auto shadowed = renderer.renderFrame(*root, 0);
    ASSERT_EQ(shadowed.size(), 2u);
    // a now sits at (40, 10, 20, 20); with shadow radius 2 and no offset, the redrawn rect grows
    // by 4 points on each side, to (36, 6, 28, 28).
    EXPECT_EQ(shadowed[1], Rect(36, 6, 28, 28));
    expectSamePicture(renderer.bitmap(), LayerRenderer::snapshot(*root, 2));
}

}  // namespace
