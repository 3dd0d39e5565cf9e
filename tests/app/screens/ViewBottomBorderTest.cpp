/*
 * Checks the underline helpers for views. addBottomBorder puts a one-point layer of the given
 * colour along the view's bottom edge as its topmost sublayer, names it with a new UUID string and
 * records that name on the view, where bottomBorderLayerName reads it back. removeBottomBorder
 * finds the sublayer by the recorded name and then clears the record, so the name is the only link
 * between a view and its underline. The tests build bare views and buttons without a window and
 * tell the underline apart from other layers by its name.
 */
#include "screens/ViewBottomBorder.h"

#include <gtest/gtest.h>

#include "foundation/text/UUID.h"
#include "quartzcore/Layer.h"
#include "uikit/controls/Button.h"

namespace {

using coregraphics::Rect;

// The sublayers that carry a name: the underlines, and whatever else someone named.
std::vector<quartzcore::LayerRef> namedSublayers(const uikit::View& view) {
    std::vector<quartzcore::LayerRef> named;
    for (const auto& layer : view.layer()->sublayers()) {
        // Layers with an empty name are skipped, so callers see only the underline and any layer a
        // test named on purpose.
        if (!layer->name().empty()) {
            named.push_back(layer);
        }
    }
    return named;
}

TEST(ViewBottomBorderTest, AnUnderlineLiesOnTopAlongTheBottomAndIsNamedByAFreshUUID) {
    auto button = uikit::Button::create(Rect(0, 0, 80, 44));
    addBottomBorder(*button, uikit::Color::red());

    // The add call recorded the name on the button itself; an empty optional here would mean
    // nothing was recorded.
    const auto name = bottomBorderLayerName(*button);
    ASSERT_TRUE(name.has_value());
    const auto uuid = foundation::UUID::fromString(*name);
    ASSERT_TRUE(uuid.has_value()) << *name;
    EXPECT_EQ(uuid->uuidString(), *name);  // uppercase text form
    // The underline is the last sublayer, so it draws above any layers added before it.
    const quartzcore::LayerRef border = button->layer()->sublayers().back();
    EXPECT_EQ(border->name(), *name);
    // For the 80 by 44 button the line sits at y 44 - 1 = 43, spans the full width and is one
    // point high.
    EXPECT_EQ(border->frame(), Rect(0, 43, 80, 1));
    EXPECT_EQ(border->backgroundColor(), uikit::Color::red().cgColor());

    // Computed once: the underline does not follow the view.
    button->setFrame(Rect(0, 0, 120, 60));
    EXPECT_EQ(border->frame(), Rect(0, 43, 80, 1));
}

TEST(ViewBottomBorderTest, AddingAgainReplacesTheUnderline) {
    auto view = uikit::View::create(Rect(0, 0, 50, 10));
    addBottomBorder(*view, uikit::Color::red());
    const quartzcore::LayerRef first = namedSublayers(*view).at(0);
    // A second add with another colour, to see whether it stacks or replaces.
    addBottomBorder(*view, uikit::Color::blue());

    const auto named = namedSublayers(*view);
    // Only one named sublayer remains, so the second add took out the first underline rather than
    // adding a second.
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0]->name(), bottomBorderLayerName(*view));
    // Each add draws a fresh UUID, so the old name no longer matches the record.
    EXPECT_NE(named[0]->name(), first->name());
    EXPECT_EQ(named[0]->backgroundColor(), uikit::Color::blue().cgColor());
    // The old layer is detached from the view's layer, not merely hidden or recoloured.
    EXPECT_EQ(first->superlayer(), nullptr);
}

TEST(ViewBottomBorderTest, RemovingTakesOutOnlyTheUnderlineAndForgetsItsName) {
    auto view = uikit::View::create(Rect(0, 0, 50, 10));
    auto other = quartzcore::Layer::create();
    other->setName("decoration");
    view->layer()->addSublayer(other);
    view->layer()->addSublayer(quartzcore::Layer::create());
    // Three sublayers now: a named decoration, an unnamed layer and the underline on top.
    addBottomBorder(*view, uikit::Color::red());

    removeBottomBorder(*view);
    // Both other layers stay; only the one whose name matches the record goes.
    EXPECT_EQ(view->layer()->sublayers().size(), 2u);
    EXPECT_EQ(namedSublayers(*view), std::vector<quartzcore::LayerRef>{other});
    EXPECT_EQ(bottomBorderLayerName(*view), std::nullopt);
}

TEST(ViewBottomBorderTest, RemovingWithoutAStoredNameChangesNothing) {
    auto view = uikit::View::create(Rect(0, 0, 50, 10));
    auto named = quartzcore::Layer::create();
    named->setName(foundation::UUID().uuidString());
    view->layer()->addSublayer(named);

    // A UUID-shaped name alone does not make a layer the underline; only the name recorded on the
    // view does, and here none is.
    removeBottomBorder(*view);
    EXPECT_EQ(view->layer()->sublayers(), std::vector<quartzcore::LayerRef>{named});
    EXPECT_EQ(bottomBorderLayerName(*view), std::nullopt);
}

TEST(ViewBottomBorderTest, RemovingAfterSomeoneElseTookTheLayerOnlyForgetsTheName) {
    for (const bool otherSublayers : {false, true}) {
        auto view = uikit::View::create(Rect(0, 0, 50, 10));
        if (otherSublayers) {
            view->addSubview(uikit::View::create());
        }
        addBottomBorder(*view, uikit::Color::red());
        const auto before = view->layer()->sublayers();
        // The underline is the top sublayer, so back() detaches it outside the helpers, leaving
        // the recorded name pointing at nothing.
        before.back()->removeFromSuperlayer();

        removeBottomBorder(*view);
        // With the layer already gone the helper removes nothing more: the count stays one below
        // the snapshot, with or without a subview's layer present.
        EXPECT_EQ(view->layer()->sublayers().size(), before.size() - 1) << otherSublayers;
        EXPECT_EQ(bottomBorderLayerName(*view), std::nullopt) << otherSublayers;
    }
}

TEST(ViewBottomBorderTest, TheNameIsAnAttachedValueThatNoneDetaches) {
    auto view = uikit::View::create();
    // The setter stores any string, not only UUIDs; a view that never had one set reads as
    // nullopt, and writing nullopt clears it.
    setBottomBorderLayerName(*view, "underline");
    EXPECT_EQ(bottomBorderLayerName(*view), "underline");
    EXPECT_EQ(bottomBorderLayerName(*uikit::View::create()), std::nullopt);
    setBottomBorderLayerName(*view, std::nullopt);
    EXPECT_EQ(bottomBorderLayerName(*view), std::nullopt);
}

}  // namespace
