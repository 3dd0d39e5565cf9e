/*
 * Tests the bar a navigation controller lays over its stack: its frame, its title and back title,
 * its colours in a pixel snapshot, the back button driven through pointer input, and which
 * controller sets the status-bar style. Most tests build a stack with showStack, which shows it in
 * a key window and lays it out. They then check the bar's model values, the snapshot's pixels, or
 * both. Two tests build the controller from storyboard text instead, so registerClasses has to run
 * first. The last test sets the status bar's fixed time, which is shared by every status bar, and
 * then clears it.
 */
#include <gtest/gtest.h>

#include "platform/support/PixelProbes.h"
#include "uikit/RegisterClasses.h"
#include "uikit/application/StatusBar.h"
#include "uikit/application/ViewSnapshot.h"
#include "uikit/controllers/NavigationController.h"
#include "uikit/controllers/Window.h"
#include "uikit/input/PointerInput.h"
#include "uikit/storyboards/Storyboard.h"

namespace {

using coregraphics::Rect;
using uikit::NavigationController;
using uikit::ViewController;

// Each screen's view is black, so the light bar and its ink stand out in snapshots. Calling view()
// here loads the view before it is pushed.
std::shared_ptr<ViewController> screen(const std::string& title) {
    auto controller = ViewController::create();
    controller->setTitle(title);
    controller->view()->setBackgroundColor(uikit::Color::black());
    return controller;
}

// Keeps the window and the navigation controller alive together for as long as a test reads them.
struct Shown {
    std::shared_ptr<uikit::Window> window;
    std::shared_ptr<NavigationController> navigation;
};

// Titles run from the bottom of the stack to the top, and titles.front() becomes the root, so the
// list must not be empty. For example, {"Sign In", "Sign Up"} gives a root "Sign In" with "Sign
// Up" on top. Pushes are unanimated and happen after the window is shown, so each one takes effect
// at once. layoutIfNeeded then places the bar before any test reads its frame.
Shown showStack(const std::vector<std::string>& titles) {
    Shown shown{uikit::Window::create(), NavigationController::create(screen(titles.front()))};
    shown.window->setRootViewController(shown.navigation);
    shown.window->makeKeyAndVisible();
    for (std::size_t i = 1; i < titles.size(); ++i) {
        shown.navigation->pushViewController(screen(titles[i]), false);
    }
    shown.window->layoutIfNeeded();
    return shown;
}

TEST(NavigationBarTest, TheBarShowsTheTitleAndATintedBackButtonBelowTheStatusBar) {
    Shown shown = showStack({"Sign In", "Sign Up"});
    const auto& bar = shown.navigation->navigationBar();
    ASSERT_EQ(bar->superview(), shown.navigation->view());
    // The bar starts at y 0 and spans the full 390 width. Pixel probes use rowRect: 4 points
    // inside its top edge, and 4 points past its bottom edge, where the black screen shows
    // through.
    EXPECT_EQ(bar->frame(), Rect(0, 0, 390, 91));
    EXPECT_EQ(bar->title(), "Sign Up");
    EXPECT_EQ(bar->backTitle(), "Sign In");

    const auto picture = uikit::snapshotView(*shown.window);
    const Rect row = bar->rowRect();
    const auto light = picture.colorAtPoint({300, row.minY() + 4});
    EXPECT_GT(light.red, 0.9) << "a light bar over the black screen";
    EXPECT_LT(picture.colorAtPoint({300, row.maxY() + 4}).red, 0.1) << "the screen below it";

    // The title is searched for in a strip 150 wide from x 120, which centres it on 195, half of
    // 390. The colour passed is the bar's light fill, which serves as the background.
    const auto title = testsupport::inkBounds(picture, Rect(120, row.minY(), 150, row.height()),
                                              {0.97, 0.97, 0.97, 1});
    ASSERT_TRUE(title.has_value());
    EXPECT_NEAR(title->midX(), 195, 3) << "the title sits in the middle";

    const Rect back = bar->backButton()->frame();
    // The back button must be at least 44 by 44 points, whatever the size of its drawn chevron.
    EXPECT_GE(back.width(), 44);
    EXPECT_GE(back.height(), 44);
    const auto ink = testsupport::inkBounds(picture, back, {0.97, 0.97, 0.97, 1});
    ASSERT_TRUE(ink.has_value());
    EXPECT_LT(ink->minX(), 14) << "the chevron leads";
    // The tint: some pixel of the chevron is clearly blue.
    bool blue = false;
    // Steps along the button's vertical middle in half-point steps over the first 12 points of
    // ink. A single pixel with blue above 0.6 and red below 0.3 is enough to pass.
    for (double x = ink->minX(); x < ink->minX() + 12; x += 0.5) {
        const auto pixel = picture.colorAtPoint({x, back.midY()});
        blue = blue || (pixel.blue > 0.6 && pixel.red < 0.3);
    }
    EXPECT_TRUE(blue);
}

TEST(NavigationBarTest, TappingTheBackButtonPopsThroughTheTouchPath) {
    Shown shown = showStack({"Sign In", "Sign Up", "Terms"});
    uikit::PointerInput pointer(shown.window);
    const Rect back = shown.navigation->navigationBar()->backButton()->frame();
    const coregraphics::Point centre{back.midX(), back.midY()};

    // Two separate taps, at times 0 to 0.1 and 1 to 1.1. Each one goes through hit-testing to the
    // back button and pops one controller: the stack goes from 3 to 2, then from 2 to 1. At the
    // root there is no back title and the button is hidden.
    pointer.buttonDown(centre, 0);
    EXPECT_EQ(pointer.touchedView(), shown.navigation->navigationBar()->backButton());
    pointer.buttonUp(centre, 0.1);
    ASSERT_EQ(shown.navigation->viewControllers().size(), 2u);
    EXPECT_EQ(shown.navigation->navigationBar()->title(), "Sign Up");

    pointer.buttonDown(centre, 1);
    pointer.buttonUp(centre, 1.1);
    ASSERT_EQ(shown.navigation->viewControllers().size(), 1u);
    EXPECT_FALSE(shown.navigation->navigationBar()->backTitle().has_value())
        << "nothing to go back to from the root";
    EXPECT_TRUE(shown.navigation->navigationBar()->backButton()->isHidden());
}

TEST(NavigationBarTest, ATitleChangedInTheStackShowsAtOnce) {
    Shown shown = showStack({"Sign In", "Sign Up"});
    // Titles are changed on controllers already in the stack, with no layout pass, and the bar
    // reports the new titles immediately.
    shown.navigation->viewControllers().back()->setTitle("Create Account");
    shown.navigation->viewControllers().front()->setTitle("Log In");
    EXPECT_EQ(shown.navigation->navigationBar()->title(), "Create Account");
    EXPECT_EQ(shown.navigation->navigationBar()->backTitle(), "Log In");
}

TEST(NavigationBarTest, TheBackButtonNamesThePreviousScreenWhenItsTitleFits) {
    struct Case {
        std::string previous;
        std::string expected;
    };
    // Each case builds a fresh two-screen stack. The previous screen's title is used when it fits.
    // An empty title, or one too long for the corner of the bar, falls back to "Back".
    const Case cases[] = {
        {"Sign In", "Sign In"},
        {"", "Back"},
        {"A title far too long for the corner of the bar", "Back"},
    };
    for (const Case& c : cases) {
        Shown shown = showStack({c.previous, "Top"});
        EXPECT_EQ(shown.navigation->backButtonTitle(), c.expected) << c.previous;
    }
}

// Asks for light status-bar content, so the test can tell whether this screen or the navigation
// controller decides the style.
class LightScreen : public ViewController {
  public:
    uikit::StatusBarStyle preferredStatusBarStyle() const override {
        return uikit::StatusBarStyle::lightContent;
    }
};

TEST(NavigationBarTest, AHiddenBarLeavesTheScreenAndItsStatusBarStyleToTheTopController) {
    // Registering first lets the storyboard resolve its class names. The cast returns null if the
    // initial controller is not a navigation controller, and ASSERT_NE stops the test in that
    // case.
    uikit::registerClasses();
    auto navigation =
        std::dynamic_pointer_cast<NavigationController>(uikit::Storyboard::fromData(R"(
<storyboard initialScene="nav">
  <scene id="nav">
    <controller class="UINavigationController">
      <property key="navigationBarHidden" type="bool" value="true"/>
      <relationship kind="rootViewController" destination="root"/>
    </controller>
  </scene>
  <scene id="root"><controller class="UIViewController"/></scene>
</storyboard>)",
                                                                                    "Navigation")
                                                            ->instantiateInitialViewController());
    ASSERT_NE(navigation, nullptr);
    EXPECT_TRUE(navigation->isNavigationBarHidden());

    auto window = uikit::Window::create();
    auto light = std::make_shared<LightScreen>();
    // Replaces the storyboard's root with LightScreen before the window shows. While the bar is
    // hidden it is out of the view tree, and the top controller decides the status-bar style.
    navigation->setViewControllers({light}, false);
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    EXPECT_EQ(navigation->navigationBar()->superview(), nullptr);
    EXPECT_EQ(uikit::StatusBar::controllerForStyle(*window), light);

    // A shown bar is light, so the status bar over it takes the navigation controller's style.
    navigation->setNavigationBarHidden(false, false);
    EXPECT_EQ(navigation->navigationBar()->superview(), navigation->view());
    EXPECT_EQ(uikit::StatusBar::controllerForStyle(*window), navigation);
    // Once the bar shows, the style comes from the navigation controller and is the default, even
    // though LightScreen asks for light content.
    EXPECT_EQ(uikit::StatusBar::create(*window)->style(), uikit::StatusBarStyle::defaultStyle);
}

TEST(NavigationBarTest, EachBarStyleHasItsColoursAndStatusBar) {
    uikit::registerClasses();
    struct Case {
        double style;
        double barRed;  // the bar's fill
        double titleInk;
        uikit::StatusBarStyle statusBar;
    };
    // The style number is spliced into the storyboard text. Style 0 should give a light fill, with
    // red about 0.97, and dark title ink. Style 1 should give a dark fill, with red about 0.07,
    // white ink and a light-content status bar.
    const Case cases[] = {
        {0, 0.97, 0, uikit::StatusBarStyle::defaultStyle},
        {1, 0.07, 1, uikit::StatusBarStyle::lightContent},
    };
    for (const Case& c : cases) {
        auto navigation = std::dynamic_pointer_cast<NavigationController>(
            uikit::Storyboard::fromData(R"(
<storyboard initialScene="nav">
  <scene id="nav">
    <controller class="UINavigationController">
      <property key="navigationBarStyle" type="number" value=")" +
                                            std::to_string(static_cast<int>(c.style)) + R"("/>
      <relationship kind="rootViewController" destination="root"/>
    </controller>
  </scene>
  <scene id="root">
    <controller class="UIViewController"><property key="title" type="string" value="Wwwww"/></controller>
  </scene>
</storyboard>)",
                                        "Styled")
                ->instantiateInitialViewController());
        ASSERT_NE(navigation, nullptr);
        auto window = uikit::Window::create();
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        const auto picture = uikit::snapshotView(*window);
        const Rect row = navigation->navigationBar()->rowRect();
        // x 20 on the row's middle line is left of the centred title, so it samples plain fill.
        EXPECT_NEAR(picture.colorAtPoint({20, row.midY()}).red, c.barRed, 0.01) << c.style;
        const auto fill = picture.colorAtPoint({20, row.midY()});
        // Finds ink that differs from the fill by more than 0.5. The wide title "Wwwww" gives a
        // long run of strokes to sample.
        const auto title = testsupport::inkBounds(picture, row, fill, 0.5);
        ASSERT_TRUE(title.has_value()) << c.style;
        // Starts from the fill and moves toward the ink, sampling along the title's middle line.
        // It keeps the largest red on the dark bar, where titleInk is 1, and the smallest on the
        // light bar, where titleInk is 0.
        double strongest = fill.red;
        for (double x = title->minX(); x < title->maxX(); x += 0.5) {
            const double red = picture.colorAtPoint({x, title->midY()}).red;
            strongest = c.titleInk > 0.5 ? std::max(strongest, red) : std::min(strongest, red);
        }
        EXPECT_NEAR(strongest, c.titleInk, 0.15) << c.style;
        EXPECT_EQ(uikit::StatusBar::create(*window)->style(), c.statusBar) << c.style;
    }
}

TEST(NavigationBarTest, AFixedStatusBarTimeStandsInForTheClock) {
    auto window = uikit::Window::create();
    // The fixed time applies to every status bar created afterwards. Passing nullopt puts the
    // clock back, so later bars show some non-empty time.
    uikit::StatusBar::setFixedTime("9:41");
    EXPECT_EQ(uikit::StatusBar::create(*window)->time(), "9:41");
    uikit::StatusBar::setFixedTime(std::nullopt);
    EXPECT_NE(uikit::StatusBar::create(*window)->time(), "");
}

}  // namespace
