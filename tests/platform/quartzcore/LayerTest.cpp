/*
 * Tests Layer geometry, default values, ownership in the sublayer tree and layout requests through
 * the delegate. The frame is derived from position, bounds size and anchor point, and setting it
 * writes back only position and bounds size. Parents hold sublayers strongly, while superlayer and
 * delegate links are weak.
 */
#include <gtest/gtest.h>

#include <limits>

#include "quartzcore/GradientLayer.h"
#include "quartzcore/Layer.h"

namespace {

using coregraphics::Point;
using coregraphics::Rect;
using coregraphics::Size;
using quartzcore::Layer;
using quartzcore::LayerRef;

// The frame origin is position minus anchorPoint times bounds size.
TEST(LayerGeometryTest, FrameFollowsPositionBoundsAndAnchorPoint) {
    auto layer = Layer::create();
    layer->setBounds(Rect(0, 0, 100, 40));
    layer->setPosition({50, 20});
    EXPECT_EQ(layer->frame(), Rect(0, 0, 100, 40));

    // Moving the anchor keeps the position, so the frame moves.
    layer->setAnchorPoint({0, 0.5});
    EXPECT_EQ(layer->position(), (Point{50, 20}));
    // With anchor (0, 0.5): x = 50 - 0 * 100 = 50 and y = 20 - 0.5 * 40 = 0.
    EXPECT_EQ(layer->frame(), Rect(50, 0, 100, 40));

    layer->setAnchorPoint({1, 1});
    // With anchor (1, 1): 50 - 100 = -50 and 20 - 40 = -20.
    EXPECT_EQ(layer->frame(), Rect(-50, -20, 100, 40));
}

// Position becomes the frame origin plus anchor times size. With anchor (1, 0.5) that is 10 + 100
// = 110 and 20 + 25 = 45.
TEST(LayerGeometryTest, SettingTheFrameSetsPositionAndBoundsSizeOnly) {
    struct Case {
        Point anchor;
        Point expectedPosition;
    };
    for (const Case& c :
         {Case{{0.5, 0.5}, {60, 45}}, Case{{0, 0}, {10, 20}}, Case{{1, 0.5}, {110, 45}}}) {
        auto layer = Layer::create();
        layer->setBounds(Rect(5, 7, 1, 1));
        layer->setAnchorPoint(c.anchor);
        layer->setFrame(Rect(10, 20, 100, 50));
        EXPECT_EQ(layer->position(), c.expectedPosition);
        EXPECT_EQ(layer->bounds(), Rect(5, 7, 100, 50)) << "the bounds origin is kept";
        EXPECT_EQ(layer->frame(), Rect(10, 20, 100, 50));
    }
}

// Each setter ignores a NaN or infinite value, so the frame set first survives all three calls.
TEST(LayerGeometryTest, NonFiniteGeometryIsRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    auto layer = Layer::create();
    layer->setFrame(Rect(1, 2, 3, 4));
    layer->setPosition({nan, 0});
    layer->setBounds(Rect(0, 0, inf, 1));
    layer->setFrame(Rect(nan, nan, 1, 1));
    EXPECT_EQ(layer->frame(), Rect(1, 2, 3, 4));
}

// Shadows default to a (0, -3) offset, radius 3 and no opacity, and both border and shadow colours
// are opaque black. A gradient runs from top centre to bottom centre, with no locations set.
TEST(LayerTest, DefaultsAreThePlatformsOwn) {
    auto layer = Layer::create();
    EXPECT_EQ(layer->anchorPoint(), (Point{0.5, 0.5}));
    EXPECT_EQ(layer->shadowOffset(), (Size{0, -3}));
    EXPECT_EQ(layer->shadowRadius(), 3);
    EXPECT_EQ(layer->shadowOpacity(), 0);
    EXPECT_EQ(layer->borderColor(), (coregraphics::Color{0, 0, 0, 1}));
    EXPECT_EQ(layer->shadowColor(), (coregraphics::Color{0, 0, 0, 1}));
    EXPECT_EQ(layer->opacity(), 1);
    EXPECT_FALSE(layer->backgroundColor().has_value());
    EXPECT_FALSE(layer->masksToBounds());
    EXPECT_TRUE(layer->sublayers().empty());

    auto gradient = quartzcore::GradientLayer::create();
    EXPECT_EQ(gradient->startPoint(), (Point{0.5, 0}));
    EXPECT_EQ(gradient->endPoint(), (Point{0.5, 1}));
    EXPECT_FALSE(gradient->locations().has_value());
}

// Once the inner scope ends, the parent's array holds the only strong reference. Removing the
// child from its superlayer frees it. Releasing the parent leaves the kept child's superlayer
// null.
TEST(LayerTreeTest, ParentOwnsSublayersAndBackPointersAreWeak) {
    auto parent = Layer::create();
    std::weak_ptr<Layer> child;
    {
        auto made = Layer::create();
        child = made;
        parent->addSublayer(made);
    }
    ASSERT_FALSE(child.expired());
    EXPECT_EQ(child.lock()->superlayer(), parent);

    child.lock()->removeFromSuperlayer();
    EXPECT_TRUE(child.expired()) << "removing released the only owner";

    auto kept = Layer::create();
    parent->addSublayer(kept);
    parent.reset();
    EXPECT_EQ(kept->superlayer(), nullptr);
}

// insertSublayer at 0 puts the layer first. Adding an existing sublayer again moves it to the end,
// and an index past the end, such as 99, also puts it last. Adding a layer to another parent takes
// it out of the first parent.
TEST(LayerTreeTest, InsertOrdersAndAddingAgainMovesTheLayer) {
    auto parent = Layer::create();
    auto a = Layer::create();
    auto b = Layer::create();
    auto c = Layer::create();
    parent->addSublayer(a);
    parent->addSublayer(b);
    parent->insertSublayer(c, 0);
    EXPECT_EQ(parent->sublayers(), (std::vector<LayerRef>{c, a, b}));

    parent->addSublayer(c);  // to the top
    EXPECT_EQ(parent->sublayers(), (std::vector<LayerRef>{a, b, c}));
    parent->insertSublayer(a, 99);
    EXPECT_EQ(parent->sublayers(), (std::vector<LayerRef>{b, c, a}));

    auto other = Layer::create();
    other->addSublayer(b);
    EXPECT_EQ(parent->sublayers(), (std::vector<LayerRef>{c, a}));
    EXPECT_EQ(b->superlayer(), other);
}

// Adding an ancestor, or the layer itself, is refused, and the tree is left unchanged.
TEST(LayerTreeTest, CyclesAreRefused) {
    auto root = Layer::create();
    auto child = Layer::create();
    root->addSublayer(child);
    child->addSublayer(root);
    child->addSublayer(child);
    EXPECT_TRUE(child->sublayers().empty());
    EXPECT_EQ(root->superlayer(), nullptr);
}

// Keeps the layers in the order layoutSublayersOfLayer is called for them.
class RecordingDelegate : public quartzcore::LayerDelegate {
  public:
    std::vector<const Layer*> laidOut;
    void layoutSublayersOfLayer(Layer& layer) override { laidOut.push_back(&layer); }
};

// Only a change of bounds size, or an explicit setNeedsLayout, marks a layer. layoutIfNeeded asks
// the delegate for the layer and then its sublayer, and it clears the marks, so the second call
// asks nothing.
TEST(LayerLayoutTest, BoundsSizeChangesAskTheDelegateOnce) {
    auto delegate = std::make_shared<RecordingDelegate>();
    auto layer = Layer::create();
    auto sublayer = Layer::create();
    layer->addSublayer(sublayer);
    layer->setDelegate(delegate);
    sublayer->setDelegate(delegate);

    layer->setPosition({5, 5});
    EXPECT_FALSE(layer->needsLayout()) << "moving does not need layout";
    layer->setBounds(Rect(0, 0, 10, 10));
    sublayer->setNeedsLayout();
    layer->layoutIfNeeded();
    layer->layoutIfNeeded();
    EXPECT_EQ(delegate->laidOut, (std::vector<const Layer*>{layer.get(), sublayer.get()}));
    EXPECT_FALSE(layer->needsLayout());
}

// The layer keeps only a weak link to its delegate. Once the delegate is freed, delegate() is
// null, and layout still clears the mark.
TEST(LayerLayoutTest, TheDelegateIsWeak) {
    auto layer = Layer::create();
    {
        auto delegate = std::make_shared<RecordingDelegate>();
        layer->setDelegate(delegate);
        EXPECT_NE(layer->delegate(), nullptr);
    }
    EXPECT_EQ(layer->delegate(), nullptr);
    layer->setNeedsLayout();
    layer->layoutIfNeeded();  // nobody to ask; nothing happens
    EXPECT_FALSE(layer->needsLayout());
}

}  // namespace
