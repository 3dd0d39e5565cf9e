/*
 * Checks WindowPicture, which keeps a bitmap of a window with a status bar composed over its top.
 * Each update redraws what changed and returns the changed areas in points. The tests compare the
 * bitmap with snapshotView to within one 8-bit unit. The bar's style follows the root view
 * controller's preferred style, and its clock changes through refreshClock.
 */
#include "desktop/WindowPicture.h"
#include "platform/support/PixelProbes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "uikit/application/StatusBar.h"
#include "uikit/application/ViewSnapshot.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/controllers/Window.h"
#include "uikit/views/Color.h"

namespace {

using coregraphics::Bitmap;
using coregraphics::Rect;
using uikit::StatusBarStyle;

// A screen that asks for the status bar style it is given.
class StyledScreen : public uikit::ViewController {
  public:
    StatusBarStyle style = StatusBarStyle::defaultStyle;
    StatusBarStyle preferredStatusBarStyle() const override { return style; }
};

// A white root view with a red 100x50 panel; layoutIfNeeded settles the frames before the first
// picture is drawn.
struct Screen {
    std::shared_ptr<uikit::Window> window = uikit::Window::create(Rect(0, 0, 390, 844));
    std::shared_ptr<StyledScreen> screen = std::make_shared<StyledScreen>();
    std::shared_ptr<uikit::View> panel = uikit::View::create(Rect(40, 300, 100, 50));

    Screen() {
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        screen->view()->setBackgroundColor(uikit::Color::white());
        panel->setBackgroundColor(uikit::Color::red());
        screen->view()->addSubview(panel);
        window->layoutIfNeeded();
    }
};

TEST(WindowPictureTest, ThePictureIsTheWindowWithTheStatusBarOverItRedrawnWhereItChanged) {
    Screen s;
    desktop::WindowPicture picture(*s.window);
    const Rect whole(0, 0, 390, 844);
    // The first update draws the whole window, then the 47-point bar strip over it.
    EXPECT_EQ(picture.update(*s.window, 0), (std::vector<Rect>{whole, Rect(0, 0, 390, 47)}));
    // 780 by 1688 pixels is the 390x844-point window at twice the scale.
    EXPECT_EQ(picture.bitmap().pixelWidth(), 780);
    EXPECT_EQ(picture.bitmap().pixelHeight(), 1688);
    // As a snapshot of the window shows it; the bar is composed from its own picture, so its
    // anti-aliased edges may differ by a unit.
    const Bitmap snapshot = uikit::snapshotView(*s.window);
    EXPECT_LE(testsupport::largestDifference(snapshot, picture.bitmap(), whole), 1.0 / 255);

    EXPECT_TRUE(picture.update(*s.window, 0).empty()) << "nothing changed";

    s.panel->setBackgroundColor(uikit::Color::blue());
    // Only the panel's frame is reported after a colour change; its middle point (90, 325) then
    // reads pure blue.
    EXPECT_EQ(picture.update(*s.window, 0), (std::vector<Rect>{Rect(40, 300, 100, 50)}));
    EXPECT_EQ(picture.bitmap().colorAtPoint({90, 325}), (coregraphics::Color{0, 0, 1, 1}));

    // A view under the bar: redrawn there, with the bar still over it.
    s.panel->setFrame(Rect(0, 0, 390, 47));
    picture.update(*s.window, 0);
    const Bitmap moved = uikit::snapshotView(*s.window);
    EXPECT_LE(testsupport::largestDifference(moved, picture.bitmap(), whole), 1.0 / 255);
}

TEST(WindowPictureTest, TheBarFollowsTheStyleTheScreenAsksFor) {
    Screen s;
    desktop::WindowPicture picture(*s.window);
    picture.update(*s.window, 0);
    EXPECT_EQ(picture.statusBar().style(), StatusBarStyle::defaultStyle);

    s.screen->style = StatusBarStyle::lightContent;
    // A style change redraws only the bar strip, and asking again with the same style redraws
    // nothing.
    EXPECT_EQ(picture.update(*s.window, 0), (std::vector<Rect>{Rect(0, 0, 390, 47)}))
        << "only the bar is redrawn";
    EXPECT_EQ(picture.statusBar().style(), StatusBarStyle::lightContent);
    EXPECT_TRUE(picture.update(*s.window, 0).empty());
}

TEST(WindowPictureTest, TheClockChangesOnlyWhenTheMinuteDoes) {
    Screen s;
    desktop::WindowPicture picture(*s.window);
    picture.update(*s.window, 0);
    const std::string shown = picture.statusBar().time();
    // refreshClock reports true exactly when the shown time differs from the current one, and
    // afterwards the bar shows the current time.
    EXPECT_EQ(picture.refreshClock(), shown != uikit::StatusBar::currentTime());
    EXPECT_EQ(picture.statusBar().time(), uikit::StatusBar::currentTime());
}

}  // namespace
