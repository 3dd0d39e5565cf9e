#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "app/support/AppEnvironment.h"
#include "platform/support/PixelProbes.h"
#include "uikit/application/ViewSnapshot.h"
#include "uikit/controllers/TabBarController.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/controllers/Window.h"
#include "uikit/controls/Button.h"
#include "uikit/controls/TextField.h"
#include "uikit/scrolling/ScrollView.h"
#include "uikit/storyboards/Storyboard.h"
#include "uikit/text/Label.h"
#include "uikit/views/Screen.h"

namespace {

using coregraphics::Rect;

// A scene of "Main" shown alone in a window of the screen's size, as the snapshots tool
// shows it.
struct ShownScene {
    std::string id;
    std::shared_ptr<uikit::Window> window;
};

std::vector<ShownScene> showEveryScene() {
    std::vector<ShownScene> shown;
    for (const auto& scene : uikit::Storyboard::named("Main")->sceneNames()) {
        shown.push_back({scene.id, testsupport::AppEnvironment::showScene(scene.id)});
    }
    return shown;
}

// The tab bar controller the app shows after sign-in, in a window of its own.
std::shared_ptr<uikit::Window> showTabBar() {
    auto window = uikit::Window::create(uikit::Screen::main().bounds());
    window->setRootViewController(
        uikit::Storyboard::named("Main")->instantiateViewController("MainTabBar"));
    window->makeKeyAndVisible();
    return window;
}

// Where the view lies in its window.
Rect windowRect(const uikit::View& view) {
    const auto origin = view.convertPointToView({0, 0}, nullptr);
    return Rect(origin.x, origin.y, view.bounds().width(), view.bounds().height());
}

std::string nameOf(const uikit::View& view) {
    return view.accessibilityIdentifier().empty() ? "(unnamed)" : view.accessibilityIdentifier();
}

bool within(const Rect& outer, const Rect& inner) {
    return inner.minX() >= outer.minX() && inner.minY() >= outer.minY() &&
           inner.maxX() <= outer.maxX() && inner.maxY() <= outer.maxY();
}

bool insideScrollView(const uikit::View& view) {
    for (auto parent = view.superview(); parent; parent = parent->superview()) {
        if (dynamic_cast<uikit::ScrollView*>(parent.get())) {
            return true;
        }
    }
    return false;
}

bool overlap(const Rect& a, const Rect& b) {
    const double width = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
    const double height = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
    return width > 0.5 && height > 0.5;
}

// Whether the picture shows an edge (a border, or a fill against the ground) at the left
// side of a rect, near its top where no text is: a pixel just inside differs from the pixel
// just outside.
bool showsLeftEdge(const coregraphics::Bitmap& picture, const Rect& rect) {
    if (rect.minX() < 3) {
        return false;
    }
    const double y = rect.minY() + std::min(6.0, rect.height() / 4);
    const auto outside = picture.colorAtPoint({rect.minX() - 3, y});
    for (double inset : {0.2, 0.5, 1.5, 3.0}) {
        const auto inside = picture.colorAtPoint({rect.minX() + inset, y});
        if (std::abs(inside.red - outside.red) > 0.04 ||
            std::abs(inside.green - outside.green) > 0.04 ||
            std::abs(inside.blue - outside.blue) > 0.04) {
            return true;
        }
    }
    return false;
}

// The relative luminance and contrast ratio of the web's accessibility guidelines.
double luminance(const coregraphics::Color& c) {
    auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

double contrast(const coregraphics::Color& a, const coregraphics::Color& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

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
        // Not blank: below the status bar something differs from the ground at its top left.
        const auto background = picture.colorAtPoint({1, 60});
        EXPECT_TRUE(testsupport::inkBounds(picture, Rect(0, 60, 390, 784), background).has_value())
            << scene.id << " draws nothing below the status bar";
        forEachShownView(window, [&](uikit::View& view) { expectTextFits(view, scene.id); });
    }
}

// Every control a person can touch lies on the screen (rows of a scrolling list may run
// past it) and overlaps no other control; buttons and sliders are at least 44 points each way
// (text fields show their own size: the reset screen's code boxes are 40 points square).
TEST(SceneSnapshotTest, ControlsAreOnScreenApartAndButtonsBigEnoughToTouch) {
    testsupport::AppEnvironment environment;
    const Rect screen = uikit::Screen::main().bounds();
    std::size_t touchable = 0;
    for (const auto& scene : showEveryScene()) {
        SCOPED_TRACE(scene.id);
        std::vector<std::pair<std::string, Rect>> controls;
        forEachShownView(scene.window, [&](uikit::View& view) {
            if (!dynamic_cast<uikit::Control*>(&view) || !view.isUserInteractionEnabled()) {
                return;
            }
            const Rect rect = windowRect(view);
            const std::string name = nameOf(view);
            if (!insideScrollView(view)) {
                EXPECT_TRUE(within(screen, rect)) << name << " at " << rect << " is off screen";
            }
            if (!dynamic_cast<uikit::TextField*>(&view)) {
                EXPECT_GE(rect.width(), 44) << name;
                EXPECT_GE(rect.height(), 44) << name;
            }
            if (auto* button = dynamic_cast<uikit::Button*>(&view)) {
                const auto& title = button->titleLabel();
                if (title->text() && !title->text()->empty()) {
                    EXPECT_TRUE(within(rect, windowRect(*title)))
                        << name << "'s title runs out of the button";
                }
            }
            for (const auto& [other, otherRect] : controls) {
                EXPECT_FALSE(overlap(rect, otherRect))
                    << name << " at " << rect << " overlaps " << other << " at " << otherRect;
            }
            controls.emplace_back(name, rect);
        });
        touchable += controls.size();
    }
    EXPECT_GT(touchable, 50u);
}

// The account screens and the pop-ups are laid out by constraints: on a wider, taller screen
// their parts keep their margins and centres.
TEST(SceneSnapshotTest, ConstrainedScreensFollowALargerScreen) {
    testsupport::AppEnvironment environment;
    const Rect larger(0, 0, 430, 932);
    auto storyboard = uikit::Storyboard::named("Main");
    struct Case {
        const char* scene;
        const char* view;
        Rect frame;
    };
    const Case cases[] = {
        {"login", "login.email", Rect(24, 270, 382, 48)},
        {"login", "login.forgot", Rect(246, 390, 160, 44)},
        {"signup", "signup.signUp", Rect(24, 468, 382, 50)},
        {"signup", "signup.title", Rect(96, 50, 238, 44)},
        {"forgotPassword", "forgot.send", Rect(24, 286, 382, 50)},
        {"sendEmail", "sendEmail.skip", Rect(24, 298, 382, 50)},
        {"resetPassword", "reset.otpView", Rect(70, 218, 330, 60)},
        {"home", "home.feedback", Rect(326, 50, 88, 44)},
        {"eventLocation", "eventLocation.pick", Rect(24, 832, 382, 50)},
        {"locationPopUp", "locationPopUp.card", Rect(60, 366, 310, 200)},
        {"bottomSheet", "bottomSheet.sheet", Rect(0, 672, 430, 260)},
    };
    for (const auto& c : cases) {
        auto window = uikit::Window::create(larger);
        window->setRootViewController(storyboard->instantiateScene(c.scene));
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
        std::shared_ptr<uikit::View> found;
        forEachShownView(window, [&](uikit::View& view) {
            if (view.accessibilityIdentifier() == c.view) {
                EXPECT_EQ(windowRect(view), c.frame) << c.view;
                found = view.sharedAs<uikit::View>();
            }
        });
        EXPECT_NE(found, nullptr) << c.view;
    }
}

// A text field shows where it is: by its own border or fill, or by the box it sits in.
TEST(SceneSnapshotTest, EveryTextFieldShowsWhereItIs) {
    testsupport::AppEnvironment environment;
    for (const auto& scene : showEveryScene()) {
        SCOPED_TRACE(scene.id);
        const auto picture = uikit::snapshotView(*scene.window);
        forEachShownView(scene.window, [&](uikit::View& view) {
            if (!dynamic_cast<uikit::TextField*>(&view) ||
                !within(uikit::Screen::main().bounds(), windowRect(view))) {
                return;
            }
            const auto box = view.superview();
            EXPECT_TRUE(showsLeftEdge(picture, windowRect(view)) ||
                        (box && showsLeftEdge(picture, windowRect(*box))))
                << nameOf(view) << " at " << windowRect(view) << " cannot be seen";
        });
    }
}

// Text reads against what is drawn behind it: 4.5:1, or 3:1 for large text (18 points, or
// 14 points bold). The friend picker's item colours are fixed by the product and its names
// use the one text colour that reads on all of them but the dark green; that one is let off.
TEST(SceneSnapshotTest, EveryLabelContrastsWithWhatLiesBehindIt) {
    testsupport::AppEnvironment environment;
    // Compared loosely: the picker builds its colours in single precision.
    auto isFixedDarkGreen = [](const std::optional<uikit::Color>& color) {
        if (!color) {
            return false;
        }
        const auto c = color->cgColor();
        return std::abs(c.red - 50 / 255.0) < 1e-4 && std::abs(c.green - 87 / 255.0) < 1e-4 &&
               std::abs(c.blue - 26 / 255.0) < 1e-4;
    };
    for (const auto& scene : showEveryScene()) {
        SCOPED_TRACE(scene.id);
        const auto picture = uikit::snapshotView(*scene.window);
        forEachShownView(scene.window, [&](uikit::View& view) {
            auto* label = dynamic_cast<uikit::Label*>(&view);
            if (!label || !label->text() || label->text()->empty() ||
                isFixedDarkGreen(label->backgroundColor())) {
                return;
            }
            const Rect rect = windowRect(*label);
            if (!within(uikit::Screen::main().bounds(), rect)) {
                return;
            }
            // The line box's top left corner holds no glyph: it shows the ground.
            const auto ground = picture.colorAtPoint({rect.minX() + 1, rect.minY() + 1});
            const auto& font = label->font();
            const bool bold = font.name().ends_with("-Bold") || font.name().ends_with("-Semibold");
            const bool large = font.pointSize() >= 18 || (bold && font.pointSize() >= 14);
            EXPECT_GE(contrast(label->textColor().cgColor(), ground), large ? 3 : 4.5)
                << "\"" << *label->text() << "\" on " << ground;
        });
    }
}

// The tab bar covers the bottom of every tab: each tab keeps its controls and texts above
// it, except in lists that scroll under it.
TEST(SceneSnapshotTest, EveryTabKeepsItsContentAboveTheTabBar) {
    testsupport::AppEnvironment environment;
    auto window = showTabBar();
    auto tabs = std::dynamic_pointer_cast<uikit::TabBarController>(window->rootViewController());
    ASSERT_NE(tabs, nullptr);
    for (std::size_t i = 0; i < tabs->viewControllers().size(); ++i) {
        tabs->setSelectedIndex(i);
        window->layoutIfNeeded();
        const auto tabView = tabs->selectedViewController()->view();
        SCOPED_TRACE(nameOf(*tabView));
        const double barTop = windowRect(*tabs->tabBar()).minY();
        forEachShownView(tabView, [&](uikit::View& view) {
            const bool content =
                dynamic_cast<uikit::Control*>(&view) || dynamic_cast<uikit::Label*>(&view);
            if (content && !insideScrollView(view)) {
                EXPECT_LE(windowRect(view).maxY(), barTop) << nameOf(view);
            }
        });
    }
}

TEST(SceneSnapshotTest, TheMainTabBarShowsItsTabsWithTheSelectedOneTinted) {
    testsupport::AppEnvironment environment;
    auto window = showTabBar();
    auto tabs = std::dynamic_pointer_cast<uikit::TabBarController>(window->rootViewController());
    ASSERT_NE(tabs, nullptr);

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
