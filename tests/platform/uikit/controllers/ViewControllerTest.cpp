/*
 * Tests the view controller life cycle: lazy view loading, ownership of the view, containment of
 * children, presenting and dismissing, navigation push and pop, tab selection, and a window's root
 * and key status. The Screen subclass appends "name event" entries to a log owned by each test.
 * Tests compare the whole vector to check the exact order of calls. Controllers get appearance
 * calls by sitting at the root of a window that has been made key and visible. Until then, only
 * loading is logged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/objects/Console.h"
#include "uikit/application/ViewSnapshot.h"
#include "uikit/controllers/NavigationController.h"
#include "uikit/controllers/SheetPresentation.h"
#include "uikit/controllers/TabBarController.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/controllers/Window.h"
#include "uikit/input/PointerInput.h"
#include "uikit/views/Screen.h"

namespace {

using coregraphics::Point;
using coregraphics::Rect;
using uikit::NavigationController;
using uikit::TabBarController;
using uikit::View;
using uikit::ViewController;
using uikit::Window;
using Events = std::vector<std::string>;

// Records its life-cycle calls, under its name, in a shared log.
class Screen : public ViewController {
  public:
    // Holds the log by reference, so the log must outlive the controller. Each test declares its
    // log before any Screen for this reason.
    Screen(std::string name, Events& log) : name_(std::move(name)), log_(log) {}
    static std::shared_ptr<Screen> create(std::string name, Events& log) {
        return std::make_shared<Screen>(std::move(name), log);
    }
    // Logs before the base class builds the default view, so the entry comes before viewDidLoad.
    void loadView() override {
        log_.push_back(name_ + " loadView");
        ViewController::loadView();
    }
    // Does not call the base class. The tag marks this view so tests can confirm that later view()
    // calls return it.
    void viewDidLoad() override {
        log_.push_back(name_ + " viewDidLoad");
        view()->setTag(42);  // the view is there, and asking again does not reload it
    }
    void viewWillAppear(bool) override { log_.push_back(name_ + " willAppear"); }
    void viewDidAppear(bool) override { log_.push_back(name_ + " didAppear"); }
    void viewWillDisappear(bool) override { log_.push_back(name_ + " willDisappear"); }
    void viewDidDisappear(bool) override { log_.push_back(name_ + " didDisappear"); }

  private:
    std::string name_;
    Events& log_;
};

TEST(ViewControllerTest, TheViewLoadsOnFirstAccessOnce) {
    Events log;
    auto screen = Screen::create("A", log);
    // Before the first access, nothing is loaded and viewIfLoaded returns null.
    EXPECT_FALSE(screen->isViewLoaded());
    EXPECT_EQ(screen->viewIfLoaded(), nullptr);

    // The first view() call runs loadView and then viewDidLoad. The second returns the same view
    // and logs nothing more.
    auto view = screen->view();
    EXPECT_EQ(screen->view(), view);
    EXPECT_TRUE(screen->isViewLoaded());
    EXPECT_EQ(log, (Events{"A loadView", "A viewDidLoad"}));
    EXPECT_EQ(view->tag(), 42);
    // The default view fills the main screen, knows its controller, and passes events up to it as
    // the next responder.
    EXPECT_EQ(view->frame(), uikit::Screen::main().bounds());
    EXPECT_EQ(view->viewController(), screen);
    EXPECT_EQ(view->nextResponder(), screen);
}

TEST(ViewControllerTest, ASuppliedViewReplacesLoadViewButViewDidLoadStillRunsOnce) {
    Events log;
    auto screen = Screen::create("A", log);
    auto supplied = View::create(Rect(0, 0, 10, 10));
    // A supplied view skips loadView. isViewLoaded stays false until view() is called, and across
    // two calls viewDidLoad runs only once.
    screen->setView(supplied);
    EXPECT_FALSE(screen->isViewLoaded());
    EXPECT_EQ(screen->view(), supplied);
    screen->view();
    EXPECT_EQ(log, (Events{"A viewDidLoad"}));
}

TEST(ViewControllerTest, TheControllerOwnsItsViewNotTheOtherWayRound) {
    Events log;
    auto screen = Screen::create("A", log);
    // Resetting the only shared_ptr frees both the controller and its view. So the view holds no
    // strong reference back to its controller.
    std::weak_ptr<View> view = screen->view();
    std::weak_ptr<ViewController> weakScreen = screen;
    screen.reset();
    EXPECT_TRUE(weakScreen.expired());
    EXPECT_TRUE(view.expired());
}

TEST(ViewControllerTest, DefaultsOfAPlainController) {
    auto controller = ViewController::create();
    EXPECT_EQ(controller->preferredStatusBarStyle(), uikit::StatusBarStyle::defaultStyle);
    EXPECT_EQ(controller->modalPresentationStyle(), uikit::ModalPresentationStyle::automatic);
    EXPECT_EQ(controller->storyboard(), nullptr);
    EXPECT_EQ(controller->navigationController(), nullptr);
    EXPECT_EQ(controller->tabBarController(), nullptr);
}

TEST(ViewControllerTest, AChildTakenFromItsParentsListMovesAlone) {
    auto oldParent = ViewController::create();
    auto first = ViewController::create();
    auto second = ViewController::create();
    // Adding a child that already has a parent takes it out of the old parent's list. Its sibling
    // stays behind with the old parent.
    oldParent->addChild(first);
    oldParent->addChild(second);

    auto newParent = ViewController::create();
    newParent->addChild(oldParent->children()[0]);
    EXPECT_EQ(newParent->children(), (std::vector<std::shared_ptr<ViewController>>{first}));
    EXPECT_EQ(first->parent(), newParent);
    EXPECT_EQ(oldParent->children(), (std::vector<std::shared_ptr<ViewController>>{second}));
    EXPECT_EQ(second->parent(), oldParent);
}

TEST(PresentationTest, PresentLoadsShowsAndDismissReleases) {
    Events log;
    auto window = Window::create();
    auto base = Screen::create("base", log);
    window->setRootViewController(base);
    window->makeKeyAndVisible();
    std::weak_ptr<ViewController> weakSheet;
    {
        auto sheet = Screen::create("sheet", log);
        weakSheet = sheet;
        // Drops the base's own load and appear entries, so only the sheet's entries and the
        // completion remain.
        log.clear();
        bool completed = false;
        base->present(sheet, true, [&] {
            completed = true;
            log.push_back("completion");
        });
        // The completion has already run when present returns, after the sheet's didAppear.
        EXPECT_TRUE(completed);
        EXPECT_EQ(base->presentedViewController(), sheet);
        EXPECT_EQ(sheet->presentingViewController(), base);
        EXPECT_EQ(sheet->view()->window(), window);
        EXPECT_EQ(sheet->view()->frame(), uikit::SheetPresentation::cardFrame(window->bounds()))
            << "the default style is a page sheet";
    }
    EXPECT_EQ(log, (Events{"sheet loadView", "sheet viewDidLoad", "sheet willAppear",
                           "sheet didAppear", "completion"}));
    ASSERT_FALSE(weakSheet.expired()) << "the presenting controller owns the presented one";

    log.clear();
    // Dismissing on the presented controller itself works too. Once the base lets go, nothing else
    // holds the sheet, so it is freed and the window has only the base view left.
    weakSheet.lock()->dismiss(true, [&] { log.push_back("completion"); });
    EXPECT_EQ(log, (Events{"sheet willDisappear", "sheet didDisappear", "completion"}));
    EXPECT_EQ(base->presentedViewController(), nullptr);
    EXPECT_TRUE(weakSheet.expired());
    EXPECT_EQ(window->subviews(), (std::vector<std::shared_ptr<View>>{base->view()}));
}

TEST(PresentationTest, PresentingWhileAlreadyPresentingWarnsAndDoesNothing) {
    Events log;
    auto base = Screen::create("base", log);
    auto first = Screen::create("first", log);
    auto second = Screen::create("second", log);
    // Neither controller is in a window; presenting still records which controller is presented.
    base->present(first, false, nullptr);

    foundation::Console::Capture console;
    bool completed = false;
    // A second present while first is still shown is refused. Its completion never runs, the
    // second view is not loaded, and one console line is written.
    base->present(second, false, [&] { completed = true; });
    EXPECT_FALSE(completed);
    EXPECT_EQ(base->presentedViewController(), first);
    EXPECT_FALSE(second->isViewLoaded());
    ASSERT_EQ(console.lines().size(), 1u);
    const std::string line = console.lines()[0];
    // rfind from position 0 matches only at the start, so this checks the line's prefix.
    EXPECT_EQ(line.rfind("Attempt to present <", 0), 0u) << line;
    EXPECT_NE(line.find("which is already presenting <"), std::string::npos) << line;
}

TEST(PresentationTest, AChildPresentsThroughTheRootOfItsParents) {
    Events log;
    auto tabs = TabBarController::create();
    auto navigation = NavigationController::create(Screen::create("menu", log));
    tabs->setViewControllers({navigation});
    auto menu = navigation->topViewController();
    auto alert = Screen::create("alert", log);

    // menu sits inside the navigation controller, which sits inside the tabs. The presentation
    // happens from the tab controller at the root, and both the tabs and menu report the alert.
    menu->present(alert, true, nullptr);
    EXPECT_EQ(tabs->presentedViewController(), alert);
    EXPECT_EQ(menu->presentedViewController(), alert);
    EXPECT_EQ(alert->presentingViewController(), tabs);

    // Dismissing from menu clears the presentation on the tab controller, so a new present
    // succeeds.
    menu->dismiss(true, nullptr);
    EXPECT_EQ(tabs->presentedViewController(), nullptr);
    menu->present(Screen::create("login", log), true, nullptr);
    EXPECT_NE(tabs->presentedViewController(), nullptr);
}

TEST(PresentationTest, DismissingTakesEverythingAboveWithIt) {
    Events log;
    auto a = Screen::create("a", log);
    auto b = Screen::create("b", log);
    auto c = Screen::create("c", log);
    a->present(b, false, nullptr);
    b->present(c, false, nullptr);
    log.clear();
    // Dismissing from the bottom controller takes b and c with it. c is the topmost, so its
    // disappear calls come first.
    a->dismiss(false, nullptr);
    EXPECT_EQ(log,
              (Events{"c willDisappear", "c didDisappear", "b willDisappear", "b didDisappear"}));
    EXPECT_EQ(a->presentedViewController(), nullptr);
    EXPECT_EQ(c->presentingViewController(), nullptr);
}

TEST(NavigationTest, PushAndPopNeverPopTheRoot) {
    Events log;
    auto root = Screen::create("root", log);
    auto navigation = NavigationController::create(root);
    auto detail = Screen::create("detail", log);
    navigation->pushViewController(detail, true);
    // A controller already in the stack is not added twice.
    navigation->pushViewController(detail, true);  // already there
    EXPECT_EQ(navigation->viewControllers(),
              (std::vector<std::shared_ptr<ViewController>>{root, detail}));
    EXPECT_EQ(navigation->topViewController(), detail);
    EXPECT_EQ(detail->navigationController(), navigation);
    EXPECT_EQ(detail->parent(), navigation);

    // Popping returns the popped controller and clears its navigationController. At the root, pop
    // returns null and the root stays.
    EXPECT_EQ(navigation->popViewController(true), detail);
    EXPECT_EQ(detail->navigationController(), nullptr);
    EXPECT_EQ(navigation->popViewController(true), nullptr);
    EXPECT_EQ(navigation->topViewController(), root);
}

TEST(NavigationTest, OnScreenTheTopViewIsShownAndAppearanceFollowsTheStack) {
    Events log;
    auto root = Screen::create("root", log);
    auto navigation = NavigationController::create(root);
    EXPECT_FALSE(root->isViewLoaded()) << "nothing loads before the stack is shown";

    auto window = Window::create();
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    EXPECT_EQ(root->view()->superview(), navigation->view());
    EXPECT_EQ(log,
              (Events{"root loadView", "root viewDidLoad", "root willAppear", "root didAppear"}));

    log.clear();
    auto detail = Screen::create("detail", log);
    navigation->pushViewController(detail, false);
    const std::shared_ptr<View> bar = navigation->navigationBar();
    // The bar comes after the top view in subviews, so it is drawn over it. The root disappears
    // before the detail loads.
    EXPECT_EQ(navigation->view()->subviews(),
              (std::vector<std::shared_ptr<View>>{detail->view(), bar}))
        << "the bar over the top view";
    EXPECT_EQ(log, (Events{"root willDisappear", "root didDisappear", "detail loadView",
                           "detail viewDidLoad", "detail willAppear", "detail didAppear"}));

    log.clear();
    // popToRootViewController returns every controller it removed, here only detail.
    auto popped = navigation->popToRootViewController(false);
    EXPECT_EQ(popped, (std::vector<std::shared_ptr<ViewController>>{detail}));
    EXPECT_EQ(navigation->view()->subviews(),
              (std::vector<std::shared_ptr<View>>{root->view(), bar}));
    EXPECT_EQ(log, (Events{"detail willDisappear", "detail didDisappear", "root willAppear",
                           "root didAppear"}));
}

TEST(TabBarTest, SelectionIgnoresOutOfRangeAndLoadsOnlyTheShownTab) {
    Events log;
    std::vector<std::shared_ptr<ViewController>> tabs;
    for (std::string name : {"feed", "map", "home"}) {
        tabs.push_back(Screen::create(name, log));
    }
    auto tabBar = TabBarController::create();
    EXPECT_EQ(tabBar->selectedViewController(), nullptr);
    tabBar->setViewControllers(tabs);
    EXPECT_EQ(tabBar->selectedIndex(), 0u);
    EXPECT_EQ(tabs[1]->tabBarController(), tabBar);

    // With three tabs, index 3 is out of range and ignored, so the selection stays at 2.
    tabBar->setSelectedIndex(2);
    tabBar->setSelectedIndex(3);
    EXPECT_EQ(tabBar->selectedIndex(), 2u);
    EXPECT_EQ(tabBar->selectedViewController(), tabs[2]);

    auto window = Window::create();
    window->setRootViewController(tabBar);
    // Showing the tab controller loads only the selected tab. The other tabs stay unloaded.
    window->makeKeyAndVisible();
    EXPECT_EQ(log,
              (Events{"home loadView", "home viewDidLoad", "home willAppear", "home didAppear"}));
    EXPECT_FALSE(tabs[0]->isViewLoaded());

    log.clear();
    tabBar->setSelectedViewController(tabs[0]);
    EXPECT_EQ(tabBar->selectedIndex(), 0u);
    EXPECT_EQ(tabBar->view()->subviews(),
              (std::vector<std::shared_ptr<View>>{tabs[0]->view(), tabBar->tabBar()}));
    EXPECT_EQ(log, (Events{"home willDisappear", "home didDisappear", "feed loadView",
                           "feed viewDidLoad", "feed willAppear", "feed didAppear"}));
}

// Each bar style fills the bar and draws the titles of the tabs not selected in a grey that
// keeps 4.5:1 against it; the black style's bar is dark.
TEST(TabBarTest, EachStyleDrawsItsBarWithReadableTitles) {
    // Converts each channel from its encoded value to linear light, then weights the channels into
    // a luminance.
    auto luminance = [](const coregraphics::Color& c) {
        auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
    };
    for (auto style : {uikit::BarStyle::defaultStyle, uikit::BarStyle::black}) {
        auto bar = uikit::TabBar::create();
        bar->setFrame(Rect(0, 0, 200, uikit::TabBar::barHeight));
        std::vector<std::shared_ptr<uikit::TabBarItem>> items;
        for (const char* title : {"One", "Two"}) {
            items.push_back(uikit::TabBarItem::create(std::string(title), nullptr));
        }
        bar->setItems(items);
        bar->setSelectedIndex(0);
        bar->setBarStyle(style);
        EXPECT_EQ(bar->barStyle(), style);
        const auto picture = uikit::snapshotView(*bar);
        const auto fill = picture.colorAtPoint({100, 10});
        // The fill sampled at (100, 10) is near black exactly when the style is black.
        EXPECT_EQ(luminance(fill) < 0.05, style == uikit::BarStyle::black);
        // The darkest (light bar) or lightest (dark bar) pixel of the second title.
        const Rect title = bar->itemRect(1);
        double extreme = luminance(fill);
        // Scans the bottom 16 points of the second item's rect in half-point steps.
        for (double y = title.maxY() - 16; y < title.maxY(); y += 0.5) {
            for (double x = title.minX(); x < title.maxX(); x += 0.5) {
                const double l = luminance(picture.colorAtPoint({x, y}));
                extreme =
                    style == uikit::BarStyle::black ? std::max(extreme, l) : std::min(extreme, l);
            }
        }
        const double lighter = std::max(extreme, luminance(fill));
        const double darker = std::min(extreme, luminance(fill));
        // The contrast ratio divides the lighter luminance plus 0.05 by the darker plus 0.05. For
        // example, against a white fill of 1, reaching 4.5 needs the ink's luminance to be at most
        // about 0.18.
        EXPECT_GE((lighter + 0.05) / (darker + 0.05), 4.5);
    }
}

TEST(TabBarTest, ReplacingTheTabsKeepsAValidSelection) {
    Events log;
    auto tabBar = TabBarController::create();
    auto a = Screen::create("a", log);
    auto b = Screen::create("b", log);
    tabBar->setViewControllers({a, b});
    tabBar->setSelectedIndex(1);
    // After the reorder, index 1 stays 1 and now points at a. A single tab clamps the selection to
    // 0, and b, no longer listed, loses its parent.
    tabBar->setViewControllers({b, a});
    EXPECT_EQ(tabBar->selectedIndex(), 1u);
    tabBar->setViewControllers({a});
    EXPECT_EQ(tabBar->selectedIndex(), 0u);
    EXPECT_EQ(b->parent(), nullptr);
}

TEST(TabBarTest, APressReleasedOnAnItemSelectsItsTab) {
    struct Case {
        std::string name;
        Point down;
        Point up;
        std::size_t selected;
    };
    // Three slots of 130 points across the bar at y 761; the strip below y 810 is the home
    // indicator's. The bar starts on the first tab.
    const Case cases[] = {
        {"a tap on the third item", {320, 785}, {322, 786}, 2},
        {"a press moved off its item before release", {200, 785}, {60, 785}, 0},
        {"a tap on the home indicator's strip", {320, 830}, {320, 830}, 0},
        {"a press from the screen let go on an item", {320, 500}, {320, 785}, 0},
    };
    // Each case gets a fresh three-tab controller in a new window, pressed at time 1 and released
    // at 1.1. A tab changes only when the press starts and ends on the same item within the bar.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Events log;
        auto tabBar = TabBarController::create();
        tabBar->setViewControllers(
            {Screen::create("a", log), Screen::create("b", log), Screen::create("c", log)});
        auto window = Window::create();
        window->setRootViewController(tabBar);
        window->makeKeyAndVisible();
        uikit::PointerInput pointer{window};
        pointer.buttonDown(c.down, 1);
        pointer.buttonUp(c.up, 1.1);
        EXPECT_EQ(tabBar->selectedIndex(), c.selected);
        EXPECT_EQ(tabBar->tabBar()->selectedIndex(), c.selected);
        // The selected controller's view is the first subview, below the bar.
        EXPECT_EQ(tabBar->view()->subviews().front(), tabBar->selectedViewController()->view());
    }
}

TEST(WindowTest, TheRootViewFillsTheWindowAndTheWindowIsKeyOnceShown) {
    Events log;
    auto window = Window::create();
    // A new window fills the main screen and starts hidden and not key.
    EXPECT_EQ(window->frame(), uikit::Screen::main().bounds());
    EXPECT_TRUE(window->isHidden());
    EXPECT_FALSE(window->isKeyWindow());

    auto first = Screen::create("first", log);
    // Setting a root on a hidden window loads the root's view and sizes it to the window, but logs
    // no appearance calls.
    window->setRootViewController(first);
    EXPECT_EQ(first->view()->frame(), window->bounds());
    EXPECT_EQ(first->view()->superview(), window);
    EXPECT_EQ(log, (Events{"first loadView", "first viewDidLoad"})) << "no appearance while hidden";

    window->makeKeyAndVisible();
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_EQ(Window::keyWindow(), window);
    EXPECT_FALSE(window->isHidden());

    auto second = Screen::create("second", log);
    log.clear();
    // Replacing the root of a visible window detaches the old view. The old root disappears before
    // the new one loads and appears.
    window->setRootViewController(second);
    EXPECT_EQ(first->view()->superview(), nullptr);
    EXPECT_EQ(log, (Events{"first willDisappear", "first didDisappear", "second loadView",
                           "second viewDidLoad", "second willAppear", "second didAppear"}));

    auto other = Window::create();
    // Making another window key takes key status away from the first.
    other->makeKeyAndVisible();
    EXPECT_FALSE(window->isKeyWindow());
}

}  // namespace
