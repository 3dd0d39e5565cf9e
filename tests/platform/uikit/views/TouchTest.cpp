/*
 * Checks point conversion between views, which adds each view's frame origin minus its bounds
 * origin on the way up, and that a touch keeps its point in the view it was made in while
 * reporting it in any other.
 */
#include <gtest/gtest.h>

#include "uikit/controllers/Window.h"
#include "uikit/views/Touch.h"
#include "uikit/views/View.h"

namespace {

using coregraphics::Point;
using coregraphics::Rect;
using uikit::Touch;
using uikit::View;

// window (0, 0) > panel at (10, 20) scrolled by (0, 5) > button at (30, 40)
struct Tree {
    std::shared_ptr<uikit::Window> window = uikit::Window::create(Rect(0, 0, 400, 800));
    std::shared_ptr<View> panel = View::create(Rect(10, 20, 200, 200));
    std::shared_ptr<View> button = View::create(Rect(30, 40, 50, 20));
    std::shared_ptr<View> stranger = View::create(Rect(100, 100, 10, 10));

    Tree() {
        // A bounds origin of (0, 5) scrolls the panel so its points show 5 higher: panel y 40
        // lands at window 20 + 40 - 5 = 55.
        panel->setBounds(Rect(0, 5, 200, 200));
        window->addSubview(panel);
        panel->addSubview(button);
    }
};

TEST(ConvertPointTest, PointsMoveBetweenViewsThroughTheirFramesAndBounds) {
    Tree t;
    // The button's origin sits at panel (30, 40), which the panel shows at window (40, 55).
    EXPECT_EQ(t.button->convertPointToView({1, 2}, nullptr), (Point{41, 57}));
    // Into the panel only the button's frame origin is added: (1 + 30, 2 + 40).
    EXPECT_EQ(t.button->convertPointToView({1, 2}, t.panel.get()), (Point{31, 42}));
    EXPECT_EQ(t.button->convertPointToView({1, 2}, t.window.get()), (Point{41, 57}));
    EXPECT_EQ(t.button->convertPointFromView({41, 57}, nullptr), (Point{1, 2}));
    EXPECT_EQ(t.panel->convertPointFromView({1, 2}, t.button.get()), (Point{31, 42}));
    EXPECT_EQ(t.button->convertPointToView({0, 0}, t.button.get()), (Point{0, 0}));
    // A view in no tree is the top of its own: its coordinates are the window's.
    EXPECT_EQ(t.stranger->convertPointFromView({1, 2}, t.button.get()), (Point{41, 57}));
}

TEST(TouchTest, ALocationIsReadInAnyView) {
    Tree t;
    auto inWindow = Touch::create({41, 57});
    EXPECT_EQ(inWindow->locationInView(t.button.get()), (Point{1, 2}));
    EXPECT_EQ(inWindow->locationInView(nullptr), (Point{41, 57}));

    // The point is in panel coordinates, so the button reads (31 - 30, 42 - 40) = (1, 2).
    auto inPanel = Touch::create({31, 42}, t.panel);
    EXPECT_EQ(inPanel->locationInView(t.button.get()), (Point{1, 2}));
    EXPECT_EQ(inPanel->locationInView(nullptr), (Point{41, 57}));
    // The new point is also in panel coordinates: (131 - 30, 42 - 40) = (101, 2) in the button.
    inPanel->moveTo({131, 42});
    EXPECT_EQ(inPanel->locationInView(t.button.get()), (Point{101, 2}));
}

}  // namespace
