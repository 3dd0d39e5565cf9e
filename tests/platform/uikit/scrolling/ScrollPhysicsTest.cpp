#include "uikit/scrolling/ScrollPhysics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "uikit/input/PointerInput.h"
#include "uikit/scrolling/ScrollView.h"

namespace {

using coregraphics::CGFloat;
using coregraphics::Point;
using coregraphics::Rect;
using uikit::ScrollPhysics;

// Steps the motion at 60 frames a second until it rests; the positions it showed.
std::vector<CGFloat> settle(ScrollPhysics& physics, double frame = 1.0 / 60) {
    std::vector<CGFloat> shown;
    for (int i = 0; physics.isMoving() && i < 600; ++i) {
        physics.advance(frame);
        shown.push_back(physics.position());
    }
    return shown;
}

TEST(ScrollPhysicsTest, ReleasedContentComesToRestWithinItsRange) {
    struct Case {
        std::string name;
        CGFloat position;
        double velocity;
        bool showsPastAnEnd;
        CGFloat rest;  // where it ends: exact at an end
    };
    const std::vector<Case> cases = {
        {"a flick towards the end bounces back to it", 900, 3000, true, 1000},
        {"a flick towards the start bounces back to it", 100, -3000, true, 0},
        {"pulled past the start and let go", -80, 0, true, 0},
        {"pulled past the end and let go", 1060, 0, true, 1000},
        {"a gentle flick glides and stops on its own", 300, 500, false, -1},
        {"let go at rest stays", 420, 0, false, 420},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollPhysics physics;
        physics.release(c.position, c.velocity, 0, 1000);
        const auto shown = settle(physics);
        ASSERT_FALSE(physics.isMoving()) << "it settles within ten seconds";
        EXPECT_EQ(physics.velocity(), 0);
        bool past = false;
        for (CGFloat p : shown) {
            past = past || p < 0 || p > 1000;
        }
        EXPECT_EQ(past, c.showsPastAnEnd);
        if (c.rest >= 0) {
            EXPECT_EQ(physics.position(), c.rest);
        } else {
            // v0 / (1000 ln(1/0.998)), less what the resting speed cuts off.
            EXPECT_NEAR(physics.position(), 300 + 249.75, 3);
        }
    }
}

TEST(ScrollPhysicsTest, TheMotionDoesNotDependOnTheFrameRate) {
    ScrollPhysics at60;
    ScrollPhysics at144;
    at60.release(900, 3000, 0, 1000);
    at144.release(900, 3000, 0, 1000);
    at60.advance(0.25);
    for (int i = 0; i < 36; ++i) {
        at144.advance(0.25 / 36);
    }
    EXPECT_NEAR(at60.position(), at144.position(), 0.01);
    EXPECT_GT(at60.position(), 1000) << "a quarter second on, it is out past the end";
}

TEST(ScrollViewDragTest, AFingerDragsTheContentAndAFlickGlidesOnAndBounces) {
    auto root = uikit::View::create(Rect(0, 0, 300, 500));
    auto scroll = uikit::ScrollView::create(Rect(0, 0, 300, 500));
    scroll->setContentSize({300, 2000});
    root->addSubview(scroll);
    auto content = uikit::View::create(Rect(0, 0, 300, 2000));  // takes no touches itself
    scroll->addSubview(content);
    uikit::PointerInput pointer(root);

    // Drag up by 100 over a tenth of a second, pause, and let go: no flick.
    pointer.buttonDown({150, 400}, 1.0);
    pointer.moved({150, 350}, 1.05);
    pointer.moved({150, 300}, 1.1);
    EXPECT_TRUE(scroll->isDragging());
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 100}));
    pointer.buttonUp({150, 300}, 1.5);
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 100}));

    // Pulled down past the top, the content follows at half the distance, then springs back.
    pointer.buttonDown({150, 100}, 2.0);
    pointer.moved({150, 300}, 2.1);
    EXPECT_EQ(scroll->contentOffset(), (Point{0, -50}));
    pointer.buttonUp({150, 300}, 2.5);
    EXPECT_TRUE(scroll->isDecelerating());
    int frames = 0;
    while (scroll->advanceScrolling(1.0 / 60)) {
        ++frames;
    }
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 0}));
    EXPECT_GT(frames, 10);

    // A fast flick up glides to the end, bounces, and rests there exactly.
    scroll->setContentOffset({0, 1200});
    pointer.buttonDown({150, 400}, 3.0);
    pointer.moved({150, 300}, 3.02);
    pointer.buttonUp({150, 300}, 3.03);
    bool wentPast = false;
    while (scroll->advanceScrolling(1.0 / 60)) {
        wentPast = wentPast || scroll->contentOffset().y > 1500;
    }
    EXPECT_TRUE(wentPast);
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 1500}));

    // The wheel moves within the range only; a touch stops a glide.
    scroll->scrollByWheel(0, 300);
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 1500}));
    pointer.wheel({150, 250}, 0, -40);
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 1460}));
    pointer.buttonDown({150, 400}, 4.0);
    pointer.moved({150, 200}, 4.02);
    pointer.buttonUp({150, 200}, 4.03);
    scroll->advanceScrolling(0.05);
    EXPECT_TRUE(scroll->isDecelerating());
    pointer.buttonDown({150, 400}, 4.1);
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_FALSE(scroll->advanceScrolling(1));
}

}  // namespace
