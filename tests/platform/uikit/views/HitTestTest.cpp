/*
 * Checks which view a window's hit test returns for a point. Each case builds a fresh Screen,
 * applies one change and compares the result with the expected view, so cases cannot affect each
 * other. Points are in window coordinates and pass through the panel's frame and its scrolled
 * bounds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "uikit/controllers/Window.h"
#include "uikit/views/View.h"

namespace {

using coregraphics::Point;
using coregraphics::Rect;
using uikit::View;

// window 400x800 > panel (10, 20, 200, 200) scrolled by (0, 5) > button (30, 40, 50, 20);
// an overlay may cover the panel, as a loading overlay covers a screen.
struct Screen {
    std::shared_ptr<uikit::Window> window = uikit::Window::create(Rect(0, 0, 400, 800));
    std::shared_ptr<View> panel = View::create(Rect(10, 20, 200, 200));
    std::shared_ptr<View> button = View::create(Rect(30, 40, 50, 20));

    Screen() {
        window->setHidden(false);  // a window is hidden until it is shown
        // A bounds origin of (0, 5) scrolls the panel's content up by 5, so a window point maps
        // into the panel as (x - 10, y - 20 + 5).
        panel->setBounds(Rect(0, 5, 200, 200));
        window->addSubview(panel);
        panel->addSubview(button);
    }
};

TEST(HitTestTest, TheDeepestVisibleInteractiveViewUnderThePointIsHit) {
    // The button's middle, (55, 50) in its panel, shows at window (65, 65).
    const Point onButton{65, 65};
    struct Case {
        std::string name;
        std::function<void(Screen&)> change;
        Point point;
        std::function<std::shared_ptr<View>(Screen&)> hit;
    };
    // Each expected view is read from the case's own Screen, because every case makes new views.
    const auto button = [](Screen& s) -> std::shared_ptr<View> { return s.button; };
    const auto panel = [](Screen& s) -> std::shared_ptr<View> { return s.panel; };
    const auto window = [](Screen& s) -> std::shared_ptr<View> { return s.window; };
    const auto none = [](Screen&) -> std::shared_ptr<View> { return nullptr; };
    // (90, 65) maps to panel (80, 50), exactly the button's right edge at 30 + 50, so that edge
    // lies outside the button. The alpha cases put the cut-off between 0.009 and 0.01. A button
    // moved to x 180 to 280 covers panel point (240, 50), but that point lies past the panel's
    // 200-point width, so the button is not hit there.
    const std::vector<Case> cases = {
        {"the button", [](Screen&) {}, onButton, button},
        {"beside the button", [](Screen&) {}, {20, 30}, panel},
        {"the button's far edge belongs to the panel", [](Screen&) {}, {90, 65}, panel},
        {"outside the panel", [](Screen&) {}, {300, 300}, window},
        {"outside the window", [](Screen&) {}, {-1, 10}, none},
        {"a hidden button", [](Screen& s) { s.button->setHidden(true); }, onButton, panel},
        {"a hidden panel hides its button", [](Screen& s) { s.panel->setHidden(true); }, onButton,
         window},
        {"a nearly transparent button", [](Screen& s) { s.button->setAlpha(0.009); }, onButton,
         panel},
        {"a faint but visible button", [](Screen& s) { s.button->setAlpha(0.01); }, onButton,
         button},
        {"a button that takes no touches",
         [](Screen& s) { s.button->setUserInteractionEnabled(false); }, onButton, panel},
        {"a panel that takes no touches passes over its button too",
         [](Screen& s) { s.panel->setUserInteractionEnabled(false); }, onButton, window},
        {"a button sticking out of its panel is not hit there",
         [](Screen& s) { s.button->setFrame(Rect(180, 40, 100, 20)); },
         {250, 65},
         window},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s;
        c.change(s);
        EXPECT_EQ(s.window->hitTest(c.point, nullptr), c.hit(s));
    }
}

TEST(HitTestTest, AViewOnTopTakesTheTouchFromTheOnesItCovers) {
    Screen s;
    auto overlay = View::create(Rect(0, 0, 400, 800));
    // Added last, the overlay lies above the panel and covers the whole window.
    s.window->addSubview(overlay);
    EXPECT_EQ(s.window->hitTest({65, 65}, nullptr), overlay);

    // Added under the panel, the same view covers nothing.
    s.window->insertSubview(overlay, 0);
    EXPECT_EQ(s.window->hitTest({65, 65}, nullptr), s.button);
    // Outside the panel nothing lies over the overlay, so it is still hit there.
    EXPECT_EQ(s.window->hitTest({300, 300}, nullptr), overlay);
}

}  // namespace
