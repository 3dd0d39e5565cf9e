#include <gtest/gtest.h>

#include <functional>

#include "app/support/AppEnvironment.h"
#include "platform/support/PixelProbes.h"
#include "uikit/application/ViewSnapshot.h"
#include "uikit/controllers/Window.h"
#include "uikit/controllers/TabBarController.h"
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

TEST(SceneSnapshotTest, TheMainTabBarShowsItsTabsWithTheSelectedOneTinted) {
    testsupport::AppEnvironment environment;
    auto tabs = std::dynamic_pointer_cast<uikit::TabBarController>(
        uikit::Storyboard::named("Main")->instantiateViewController("MainTabBar"));
    ASSERT_NE(tabs, nullptr);
    auto window = uikit::Window::create(uikit::Screen::main().bounds());
    window->setRootViewController(tabs);
    window->makeKeyAndVisible();

    const auto& bar = tabs->tabBar();
    std::vector<std::string> titles;
    for (const auto& item : bar->items()) {
        titles.push_back(item->title().value_or(""));
        EXPECT_NE(item->image(), nullptr) << titles.back();
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Home", "Friends", "Map", "Event", "Menu"}));
    EXPECT_EQ(bar->selectedIndex(), tabs->selectedIndex());
    EXPECT_EQ(bar->frame().maxY(), 844);
    EXPECT_EQ(tabs->view()->subviews().back(), bar) << "the bar lies over the screen";

    // The selected title is drawn in the tint colour, the others are not.
    const auto picture = uikit::snapshotView(*window);
    auto hasTint = [&](std::size_t index) {
        const Rect slot = bar->itemRect(index);
        const Rect title(slot.x(), bar->frame().y() + slot.maxY() - 16, slot.width(), 14);
        for (double y = title.minY(); y < title.maxY(); y += 0.5) {
            for (double x = title.minX(); x < title.maxX(); x += 0.5) {
                const auto c = picture.colorAtPoint({x, y});
                if (c.blue > 0.8 && c.red < 0.3) {
                    return true;
                }
            }
        }
        return false;
    };
    for (std::size_t i = 0; i < bar->items().size(); ++i) {
        EXPECT_EQ(hasTint(i), i == tabs->selectedIndex()) << titles[i];
    }
}

}  // namespace
