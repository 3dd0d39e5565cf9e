/*
 * Checks that a view keeps its geometry and appearance in its backing layer, whose changes do not
 * animate while other layers' do. It also checks that a parent owns its subviews and keeps their
 * layers in step with the subview order, and that tag search, the superview and window hooks and
 * layout-if-needed behave as the tests state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quartzcore/Layer.h"
#include "uikit/controllers/Window.h"
#include "uikit/views/View.h"

namespace {

using coregraphics::Point;
using coregraphics::Rect;
using uikit::Color;
using uikit::View;
using ViewRef = std::shared_ptr<View>;

TEST(ViewTest, GeometryLivesInTheBackingLayer) {
    auto view = View::create(Rect(10, 20, 100, 50));
    EXPECT_EQ(view->frame(), Rect(10, 20, 100, 50));
    EXPECT_EQ(view->bounds(), Rect(0, 0, 100, 50));
    // The center is the frame origin plus half the size: (10 + 50, 20 + 25).
    EXPECT_EQ(view->center(), (Point{60, 45}));
    EXPECT_EQ(view->layer()->frame(), view->frame());

    view->setCenter({0, 0});
    // Moving the center keeps the size: (0 - 50, 0 - 25).
    EXPECT_EQ(view->frame(), Rect(-50, -25, 100, 50));
    view->setBounds(Rect(0, 0, 20, 10));
    // A new bounds size keeps the center at (0, 0), so the frame shrinks around it to origin (-10,
    // -5).
    EXPECT_EQ(view->frame(), Rect(-10, -5, 20, 10));
    EXPECT_EQ(view->layer()->delegate().get(), view.get());
}

TEST(ViewTest, AppearanceIsStoredInTheLayer) {
    auto view = View::create();
    EXPECT_FALSE(view->backgroundColor().has_value());
    view->setBackgroundColor(Color::red());
    EXPECT_EQ(view->layer()->backgroundColor(), Color::red().cgColor());
    EXPECT_EQ(view->backgroundColor(), Color::red());
    view->setBackgroundColor(std::nullopt);
    EXPECT_FALSE(view->layer()->backgroundColor().has_value());

    view->setClipsToBounds(true);
    EXPECT_TRUE(view->layer()->masksToBounds());
    view->setHidden(true);
    EXPECT_TRUE(view->layer()->isHidden());
    view->setAlpha(0.3);
    EXPECT_EQ(view->alpha(), 0.3);
    // Alpha is kept as a double but the layer's opacity is a float, hence the float comparison.
    EXPECT_FLOAT_EQ(view->layer()->opacity(), 0.3f);
}

TEST(ViewTest, TheBackingLayerNeverAnimatesButOtherLayersDo) {
    auto view = View::create(Rect(0, 0, 10, 10));
    view->setBackgroundColor(Color::blue());
    view->setFrame(Rect(0, 0, 20, 20));
    view->setAlpha(0.5);
    // The view is its layer's delegate, and none of these changes leave an animation on that
    // layer.
    EXPECT_TRUE(view->layer()->animationKeys().empty());

    auto hairline = quartzcore::Layer::create();
    view->layer()->addSublayer(hairline);
    hairline->setBackgroundColor(Color::gray().cgColor());
    // A plain sublayer gets an implicit animation keyed by the property it changed.
    EXPECT_EQ(hairline->animationKeys(), std::vector<std::string>{"backgroundColor"});
}

TEST(ViewTreeTest, ParentOwnsSubviewsAndLayersFollow) {
    auto parent = View::create();
    std::weak_ptr<View> child;
    {
        auto made = View::create();
        child = made;
        parent->addSubview(made);
    }
    ASSERT_FALSE(child.expired());
    EXPECT_EQ(child.lock()->superview(), parent);
    EXPECT_EQ(child.lock()->layer()->superlayer(), parent->layer());

    child.lock()->removeFromSuperview();
    // Removal drops the parent's reference, the last one, and the layer leaves along with the
    // view.
    EXPECT_TRUE(child.expired());
    EXPECT_TRUE(parent->layer()->sublayers().empty());

    auto kept = View::create();
    parent->addSubview(kept);
    parent.reset();
    // The superview link does not keep the parent alive.
    EXPECT_EQ(kept->superview(), nullptr);
}

TEST(ViewTreeTest, OrderingKeepsLayersInStepAndOwnLayersInPlace) {
    auto parent = View::create();
    auto a = View::create();
    auto b = View::create();
    auto c = View::create();
    auto ownLayer = quartzcore::Layer::create();
    parent->addSubview(a);
    parent->layer()->addSublayer(ownLayer);
    parent->addSubview(b);
    parent->insertSubview(c, 1);
    EXPECT_EQ(parent->subviews(), (std::vector<ViewRef>{a, c, b}));
    // The layer added directly stays where it was; c's layer goes just before b's, the layer of
    // the subview that follows it.
    EXPECT_EQ(parent->layer()->sublayers(),
              (std::vector<quartzcore::LayerRef>{a->layer(), ownLayer, c->layer(), b->layer()}));

    parent->bringSubviewToFront(a);
    EXPECT_EQ(parent->subviews(), (std::vector<ViewRef>{c, b, a}));
    EXPECT_EQ(parent->layer()->sublayers().back(), a->layer());

    auto other = View::create();
    // Adding to another view first takes c out of its old parent, both view and layer.
    other->addSubview(c);
    EXPECT_EQ(parent->subviews(), (std::vector<ViewRef>{b, a}));
    EXPECT_EQ(c->superview(), other);
    EXPECT_EQ(c->layer()->superlayer(), other->layer());
}

TEST(ViewTreeTest, CyclesAreRefused) {
    auto root = View::create();
    auto child = View::create();
    root->addSubview(child);
    // Both calls would make a view its own ancestor and are ignored, leaving the tree as it was.
    child->addSubview(root);
    child->addSubview(child);
    EXPECT_TRUE(child->subviews().empty());
    EXPECT_EQ(root->superview(), nullptr);
}

TEST(ViewTreeTest, ViewWithTagSearchesItselfThenDescendantsDepthFirst) {
    auto root = View::create();
    auto first = View::create();
    auto deep = View::create();
    auto second = View::create();
    root->addSubview(first);
    first->addSubview(deep);
    root->addSubview(second);
    deep->setTag(7);
    second->setTag(7);
    first->setTag(3);

    EXPECT_EQ(root->viewWithTag(7), deep) << "depth first: the first subtree wins";
    EXPECT_EQ(root->viewWithTag(3), first);
    // An untagged view has tag 0, and the root matches before any descendant.
    EXPECT_EQ(root->viewWithTag(0), root) << "the view itself is searched first";
    EXPECT_EQ(second->viewWithTag(7), second);
    EXPECT_EQ(root->viewWithTag(999999), nullptr);
}

class HookView : public View {
  public:
    static std::shared_ptr<HookView> create() { return make<HookView>(); }
    std::vector<std::string> events;
    int layouts = 0;
    void didMoveToSuperview() override { events.push_back(superview() ? "superview" : "none"); }
    void didMoveToWindow() override { events.push_back(window() ? "window" : "no window"); }
    void layoutSubviews() override { ++layouts; }
};

TEST(ViewHooksTest, MovesIntoAndOutOfAWindowReachTheWholeSubtree) {
    auto window = uikit::Window::create();
    auto container = View::create();
    auto leaf = HookView::create();
    container->addSubview(leaf);
    // Added outside any window, the leaf hears only of its new superview.
    EXPECT_EQ(leaf->events, (std::vector<std::string>{"superview"}));

    window->addSubview(container);
    EXPECT_EQ(leaf->window(), window);
    container->removeFromSuperview();
    EXPECT_EQ(leaf->window(), nullptr);
    // The container's moves into and out of the window reach the leaf, which hears of no superview
    // change.
    EXPECT_EQ(leaf->events, (std::vector<std::string>{"superview", "window", "no window"}));
}

TEST(ViewHooksTest, LayoutRunsWhenNeededOnce) {
    auto view = HookView::create();
    view->layoutIfNeeded();
    EXPECT_EQ(view->layouts, 0);
    // A frame change asks for layout; the second layoutIfNeeded finds nothing left to do.
    view->setFrame(Rect(0, 0, 50, 50));
    view->layoutIfNeeded();
    view->layoutIfNeeded();
    EXPECT_EQ(view->layouts, 1);
    view->setNeedsLayout();
    view->layoutIfNeeded();
    EXPECT_EQ(view->layouts, 2);
}

TEST(ViewTest, ASubclassWithoutAFactoryOfItsOwnIsStillLinkedToItsLayer) {
    class Plain : public View {};
    // Made with make_shared rather than a factory, yet the layer still takes it as delegate and
    // does not animate.
    auto view = std::make_shared<Plain>();
    view->setBackgroundColor(Color::red());
    EXPECT_TRUE(view->layer()->animationKeys().empty());
    EXPECT_EQ(view->layer()->delegate().get(), view.get());
}

}  // namespace
