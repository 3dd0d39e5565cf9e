#include <gtest/gtest.h>

#include <string>

#include "app/support/AppEnvironment.h"
#include "platform/support/ViewLookup.h"
#include "screens/FenwoMapSearchVC.h"
#include "uikit/controllers/SheetPresentation.h"
#include "uikit/controllers/ViewController.h"
#include "uikit/controllers/Window.h"
#include "uikit/controls/Button.h"
#include "uikit/input/PointerInput.h"
#include "uikit/views/Screen.h"

namespace {

// Drags the card of the sheet in the window down from its top, as a finger would.
void dragSheetDown(const std::shared_ptr<uikit::Window>& window) {
    const auto card = uikit::SheetPresentation::cardFrame(window->bounds());
    uikit::PointerInput finger(window);
    finger.buttonDown({195, card.y() + 4}, 0);
    finger.moved({195, card.y() + 400}, 0.2);
    finger.buttonUp({195, card.y() + 400}, 0.3);
}

std::shared_ptr<uikit::Window> showScene(const std::shared_ptr<uikit::ViewController>& screen) {
    auto window = uikit::Window::create(uikit::Screen::main().bounds());
    window->setRootViewController(screen);
    window->makeKeyAndVisible();
    window->layoutIfNeeded();
    return window;
}

// Every screen the storyboard presents modally comes up as a page sheet, and a finger
// dragging it down from the top of the card takes the person back to the screen beneath.
TEST(SheetWayBackTest, EveryModalSceneOfTheStoryboardIsASheetADragTakesAway) {
    testsupport::AppEnvironment environment;
    struct Case {
        const char* sceneId;  // the screen with the button
        const char* button;   // the button whose tap presents
    };
    for (const Case& c : {Case{"login", "login.forgot"}, Case{"sendEmail", "sendEmail.enterCode"},
                          Case{"home", "home.notifications"}, Case{"home", "home.feedback"},
                          Case{"friends", "friends.add"}, Case{"event", "event.location"},
                          Case{"eventLocation", "eventLocation.pick"}}) {
        SCOPED_TRACE(c.button);
        auto screen = testsupport::AppEnvironment::instantiateScene(c.sceneId);
        ASSERT_TRUE(screen);
        auto window = showScene(screen);
        auto button = testsupport::findView<uikit::Button>(screen->view(), c.button);
        ASSERT_TRUE(button);
        button->tap();
        auto presented = screen->presentedViewController();
        ASSERT_TRUE(presented);
        EXPECT_EQ(presented->view()->frame(),
                  uikit::SheetPresentation::cardFrame(window->bounds()));
        dragSheetDown(window);
        EXPECT_FALSE(screen->presentedViewController()) << "the drag took the sheet away";
    }
}

TEST(SheetWayBackTest, TheMapSearchBottomSheetIsASheetADragTakesAway) {
    testsupport::AppEnvironment environment;
    auto map = testsupport::AppEnvironment::loadScene<FenwoMapSearchVC>("map");
    ASSERT_TRUE(map);
    auto window = showScene(map);
    map->fenwoPointPressed(nullptr);
    ASSERT_TRUE(map->presentedViewController());
    dragSheetDown(window);
    EXPECT_FALSE(map->presentedViewController());
}

}  // namespace
