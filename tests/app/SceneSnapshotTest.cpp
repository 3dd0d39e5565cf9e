#include <gtest/gtest.h>

#include <functional>

#include "app/support/AppEnvironment.h"
#include "platform/support/PixelProbes.h"
#include "uikit/application/ViewSnapshot.h"
#include "uikit/application/Window.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/controls/TextField.h"
#include "uikit/storyboards/Storyboard.h"
#include "uikit/text/Label.h"
#include "uikit/views/Screen.h"

namespace {

using coregraphics::Rect;

// Every view of the tree that shows (it and its ancestors not hidden).
void forEachShownView(const std::shared_ptr<uikit::View>& view,
                      const std::function<void(uikit::View&)>& visit) {
    if (view->isHidden()) {
        return;
    }
    visit(*view);
    for (const auto& subview : view->subviews()) {
        forEachShownView(subview, visit);
    }
}

// Text fits when its natural width fits the width it is drawn in, or when the text wraps
// into lines the height holds, or when the drawing cuts it off with an ellipsis.
void expectTextFits(uikit::View& view, const std::string& scene) {
    if (auto* label = dynamic_cast<uikit::Label*>(&view)) {
        const auto text = label->text();
        if (!text || text->empty()) {
            return;
        }
        const auto& layout = label->drawnLayout();
        const Rect bounds = label->bounds();
        const bool fits = label->intrinsicContentSize().width <= bounds.width();
        const bool wraps = label->numberOfLines() != 1 && layout.size().height <= bounds.height();
        EXPECT_TRUE(fits || wraps || layout.isTruncated())
            << scene << ": label \"" << *text << "\" is wider than " << bounds;
    } else if (auto* field = dynamic_cast<uikit::TextField*>(&view)) {
        const auto& layout = field->drawnLayout();
        if (layout.text().string().empty()) {
            return;
        }
        EXPECT_TRUE(layout.size().width <= field->textRect().width() || layout.isTruncated())
            << scene << ": field text \"" << layout.text().string() << "\" is wider than "
            << field->textRect();
    }
}

TEST(SceneSnapshotTest, EveryStoryboardSceneDrawsAndItsTextFits) {
    testsupport::AppEnvironment environment;
    auto storyboard = uikit::Storyboard::named("Main");
    const auto scenes = storyboard->sceneNames();
    ASSERT_FALSE(scenes.empty());
    for (const auto& scene : scenes) {
        auto window = uikit::Window::create(uikit::Screen::main().bounds());
        window->setRootViewController(storyboard->instantiateScene(scene.id));
        window->makeKeyAndVisible();
        const auto picture = uikit::snapshotView(*window);
        EXPECT_EQ(picture.pixelWidth(), 780);
        EXPECT_EQ(picture.pixelHeight(), 1688);
        // Not blank: something differs from the background in the top left corner.
        const auto background = picture.pixelAt(0, 0);
        EXPECT_TRUE(testsupport::inkBounds(picture, Rect(0, 0, 390, 844), background).has_value())
            << scene.id << " draws nothing";
        forEachShownView(window, [&](uikit::View& view) { expectTextFits(view, scene.id); });
    }
}

}  // namespace
