/*
 * Tests render::presentationValues and LayerRenderer against implicit animations. Presentation
 * values move from the old model value to the new one along the ease-in-ease-out curve over 0.25
 * s. Before an animation begins or after it ends, they show the model value. renderFrame draws the
 * tree at a given time and returns the rectangles it redrew. Each result is compared with probes
 * of the renderer's bitmap and with a fresh LayerRenderer::snapshot.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "coregraphics/Bitmap.h"
#include "quartzcore/Layer.h"
#include "quartzcore/MediaTime.h"
#include "quartzcore/Transaction.h"
#include "render/LayerRenderer.h"
#include "render/PresentationValues.h"

namespace {

using coregraphics::Color;
using coregraphics::Point;
using coregraphics::Rect;
using quartzcore::Layer;
using quartzcore::LayerRef;
using quartzcore::Transaction;
using render::LayerRenderer;
using render::presentationValues;

const Color red{1, 0, 0, 1};
const Color blue{0, 0, 1, 1};
const Color white{1, 1, 1, 1};

// The ease-in-ease-out curve at a quarter of the time (solved independently).
constexpr double easedQuarter = 0.1291619310473198;

// Builds a layer inside a transaction with actions disabled, so the setup leaves no animations
// behind.
LayerRef makeLayer(const Rect& frame, std::optional<Color> background) {
    Transaction::begin();
    Transaction::setDisableActions(true);
    auto layer = Layer::create();
    layer->setFrame(frame);
    layer->setBackgroundColor(background);
    Transaction::commit();
    return layer;
}

// EXPECT_NE records a failure but does not stop the test, so a missing animation yields 0 and the
// test carries on.
double beginOf(const Layer& layer, std::string_view key) {
    const quartzcore::LayerAnimation* animation = layer.animationForKey(key);
    EXPECT_NE(animation, nullptr) << key;
    return animation ? animation->beginTime : 0;
}

// Linear interpolation, e.g. mix(50, 225, 0.5) = 137.5.
double mix(double a, double b, double f) {
    return a + (b - a) * f;
}

// after is the time in seconds since each animation began. A quarter of the 0.25 s duration gives
// easedQuarter. Half gives 0.5 because the curve is symmetric. 0.25 s and 9 s both give 1, because
// the end is held.
TEST(AnimationRenderingTest, PresentationValuesMoveAlongTheEasedCurve) {
    auto layer = makeLayer(Rect(0, 0, 100, 40), red);
    layer->setFrame(Rect(200, 100, 50, 80));
    layer->setOpacity(0);
    layer->setBackgroundColor(blue);
    layer->setCornerRadius(20);
    layer->setBorderWidth(4);
    layer->setShadowOpacity(1);
    layer->setShadowOffset({10, 20});
    layer->setTransformScale(0.5);
    const double begin = beginOf(*layer, "position");

    struct Case {
        double after;
        double fraction;
    };
    for (const Case& c : {Case{0, 0}, Case{0.25 * 0.25, easedQuarter}, Case{0.125, 0.5},
                          Case{0.25 * 0.75, 1 - easedQuarter}, Case{0.25, 1}, Case{9, 1}}) {
        SCOPED_TRACE(c.after);
        // Each property started a moment after the first; read each at its own moment.
        const auto at = [&](std::string_view key) {
            return presentationValues(*layer, beginOf(*layer, key) + c.after);
        };
        // The position is the frame's centre: from (50, 20) to (225, 140).
        const Rect frame = at("position").frame;
        EXPECT_NEAR(frame.midX(), mix(50, 225, c.fraction), 1e-6);
        EXPECT_NEAR(frame.midY(), mix(20, 140, c.fraction), 1e-6);
        const auto values = at("bounds");
        EXPECT_NEAR(values.bounds.width(), mix(100, 50, c.fraction), 1e-6);
        EXPECT_NEAR(values.bounds.height(), mix(40, 80, c.fraction), 1e-6);
        EXPECT_NEAR(at("opacity").opacity, mix(1, 0, c.fraction), 1e-6);
        const Color background = *at("backgroundColor").backgroundColor;
        EXPECT_NEAR(background.red, mix(1, 0, c.fraction), 1e-6);
        EXPECT_NEAR(background.blue, mix(0, 1, c.fraction), 1e-6);
        EXPECT_NEAR(at("cornerRadius").cornerRadius, mix(0, 20, c.fraction), 1e-6);
        EXPECT_NEAR(at("borderWidth").borderWidth, mix(0, 4, c.fraction), 1e-6);
        EXPECT_NEAR(at("shadowOpacity").shadowOpacity, c.fraction, 1e-6);
        // The shadow height starts from the default of -3.
        EXPECT_NEAR(at("shadowOffset").shadowOffset.height, mix(-3, 20, c.fraction), 1e-6);
        EXPECT_NEAR(at("transform.scale").scale, mix(1, 0.5, c.fraction), 1e-6);
    }
    // One second before the first animation begins, presentationValues shows the model frame, not
    // the start value.
    EXPECT_EQ(presentationValues(*layer, begin - 1).frame, layer->frame())
        << "before its beginning an animation shows the model value";
}

// Position (300, 300) with a 10 by 10 bounds and a centred anchor puts the frame origin at (295,
// 295) at once.
TEST(AnimationRenderingTest, ChangesWithDisabledActionsShowAtOnce) {
    auto layer = makeLayer(Rect(0, 0, 10, 10), red);
    Transaction::begin();
    Transaction::setDisableActions(true);
    layer->setPosition({300, 300});
    layer->setOpacity(0.5f);
    Transaction::commit();
    EXPECT_TRUE(layer->animations().empty());
    const auto values = presentationValues(*layer, quartzcore::currentMediaTime());
    EXPECT_EQ(values.frame, Rect(295, 295, 10, 10));
    EXPECT_EQ(values.opacity, 0.5);
}

// The second change starts from where the first animation had reached, not from the first change's
// start or end. Its end frame is (0, 200, 10, 10), centred on (5, 205).
TEST(AnimationRenderingTest, AnInterruptedAnimationGoesOnFromWhereItWas) {
    auto layer = makeLayer(Rect(0, 0, 10, 10), red);
    layer->setPosition({105, 5});
    const quartzcore::LayerAnimation first = *layer->animationForKey("position");
    layer->setPosition({5, 205});
    const quartzcore::LayerAnimation* second = layer->animationForKey("position");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(layer->animations().size(), 1u) << "the new animation replaces the old";

    // Where the first animation had got to when the second began.
    const auto reached = std::get<Point>(first.valueAt(second->beginTime, Point{105, 5}));
    EXPECT_EQ(std::get<Point>(second->fromValue), reached);
    const Rect shown = presentationValues(*layer, second->beginTime).frame;
    EXPECT_DOUBLE_EQ(shown.midX(), reached.x);
    EXPECT_DOUBLE_EQ(shown.midY(), reached.y);
    EXPECT_EQ(presentationValues(*layer, second->beginTime + 0.25).frame, Rect(0, 200, 10, 10));
}

// The renderer is 200 by 100 at scale 1, and the first renderFrame draws everything. On each later
// frame, every redrawn rectangle must lie within the union of the start and end frames. Together
// they must reach from the previous left edge to the current right edge, floored to whole pixels.
// The current centre must show red.
TEST(AnimationRenderingTest, EachFrameRedrawsWhereTheLayerWasAndIsUntilTheEnd) {
    auto root = makeLayer(Rect(0, 0, 200, 100), white);
    auto moving = makeLayer(Rect(0, 0, 20, 20), red);
    auto still = makeLayer(Rect(150, 60, 20, 20), blue);
    Transaction::begin();
    Transaction::setDisableActions(true);
    root->addSublayer(moving);
    root->addSublayer(still);
    Transaction::commit();
    LayerRenderer renderer({200, 100}, 1);
    renderer.renderFrame(*root, 0);

    moving->setPosition({110, 10});  // to (100, 0, 20, 20)
    const double begin = beginOf(*moving, "position");
    const Rect start(0, 0, 20, 20);
    const Rect end(100, 0, 20, 20);
    Rect previous = start;
    for (double after : {0.05, 0.1, 0.125, 0.2}) {
        SCOPED_TRACE(after);
        EXPECT_TRUE(root->hasRunningAnimations(begin + after));
        const auto redrawn = renderer.renderFrame(*root, begin + after);
        const Rect now = presentationValues(*moving, begin + after).frame;
        Rect covered = redrawn.front();
        for (const Rect& r : redrawn) {
            covered = unionRect(covered, r);
            EXPECT_TRUE(intersectionRect(r, unionRect(start, end)) == r)
                << r << " lies outside the animation's start and end";
        }
        EXPECT_LE(covered.minX(), std::floor(previous.minX()));
        EXPECT_GE(covered.maxX(), std::floor(now.maxX()));
        const Color probe = renderer.bitmap().colorAtPoint({now.midX(), 10});
        EXPECT_GT(probe.red, 0.9);
        EXPECT_LT(probe.blue, 0.1);
        previous = now;
    }
    // The frame at the end draws the final position and removes the finished animation, so a frame
    // after it redraws nothing. The bitmap must then match a fresh snapshot.
    const auto last = renderer.renderFrame(*root, begin + 0.25);
    EXPECT_FALSE(last.empty()) << "the end is drawn";
    EXPECT_FALSE(root->hasRunningAnimations(begin + 0.25));
    EXPECT_TRUE(moving->animations().empty()) << "finished animations are removed";
    EXPECT_TRUE(renderer.renderFrame(*root, begin + 0.3).empty());
    const coregraphics::Bitmap fresh = LayerRenderer::snapshot(*root, 1);
    for (const Point p : {Point{10, 10}, Point{110, 10}, Point{160, 70}}) {
        EXPECT_EQ(renderer.bitmap().colorAtPoint(p), fresh.colorAtPoint(p)) << p;
    }
}

// Scale 0.5 about the centred anchor shrinks the 100 by 100 layer to (25, 25, 50, 50), and its
// frame stays unscaled. The child's (0, 0, 20, 20) maps to 25 through 35, so (27, 27) shows blue.
// A change below the scaled layer redraws the scaled layer's whole drawn area.
TEST(AnimationRenderingTest, AScaledLayerDrawsAboutItsAnchorAndItsChangesRedrawItWhole) {
    auto root = makeLayer(Rect(0, 0, 200, 200), white);
    auto scaled = makeLayer(Rect(0, 0, 100, 100), red);
    auto child = makeLayer(Rect(0, 0, 20, 20), blue);
    Transaction::begin();
    Transaction::setDisableActions(true);
    root->addSublayer(scaled);
    scaled->addSublayer(child);
    Transaction::commit();
    // Scale 2 means two bitmap pixels per point, while the probes and rectangles stay in points.
    LayerRenderer renderer({200, 200}, 2);
    renderer.renderFrame(*root, 0);

    Transaction::begin();
    Transaction::setDisableActions(true);
    scaled->setTransformScale(0.5);
    Transaction::commit();
    EXPECT_EQ(scaled->frame(), Rect(0, 0, 100, 100)) << "the frame is the unscaled one";
    EXPECT_EQ(renderer.renderFrame(*root, 0), std::vector<Rect>{Rect(0, 0, 100, 100)})
        << "the old area holds the new";
    const auto probe = [&](Point p) { return renderer.bitmap().colorAtPoint(p); };
    EXPECT_EQ(probe({20, 20}), white);
    EXPECT_EQ(probe({27, 27}), blue) << "the child at the scaled corner, half its size";
    EXPECT_EQ(probe({40, 40}), red);
    EXPECT_EQ(probe({80, 80}), white);

    Transaction::begin();
    Transaction::setDisableActions(true);
    child->setBackgroundColor(white);
    Transaction::commit();
    EXPECT_EQ(renderer.renderFrame(*root, 0), std::vector<Rect>{Rect(25, 25, 50, 50)})
        << "a change below a scaled layer redraws the scaled layer";
    EXPECT_EQ(probe({27, 27}), white);
    const coregraphics::Bitmap fresh = LayerRenderer::snapshot(*root, 2);
    for (const Point p : {Point{20, 20}, Point{27, 27}, Point{40, 40}, Point{74, 74}}) {
        EXPECT_EQ(renderer.bitmap().colorAtPoint(p), fresh.colorAtPoint(p)) << p;
    }
}

}  // namespace
