// A desktop window in this process, on the test's X display: frames come while something
// moves and stop when it rests.
#include "desktop/DesktopWindow.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>

#include "dispatch/RunLoop.h"
#include "quartzcore/Layer.h"
#include "quartzcore/MediaTime.h"
#include "quartzcore/Transaction.h"
#include "uikit/controllers/Window.h"
#include "uikit/input/PointerInput.h"
#include "uikit/scrolling/ScrollView.h"

namespace {

using namespace std::chrono_literals;
using coregraphics::Rect;
using dispatch::RunLoop;

class DesktopWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL is told to leave the process's signals alone and, on the next line, to draw through
        // X11, the test's display.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window->makeKeyAndVisible();
        scroll->setContentSize({390, 2000});
        window->addSubview(scroll);
        shown = std::make_shared<desktop::DesktopWindow>(window, 1);
        // Attaching and then running what is pending presents the first frame, which the test
        // counts on.
        desktop::DesktopWindow::attach(shown);
        RunLoop::runPending();
    }
    // SDL's video stays initialised, as in the app: quitting it would unload its drivers.
    void TearDown() override { shown.reset(); }

    // Runs the loop for a while and answers whether any frame came meanwhile.
    bool framesCameWithin(std::chrono::milliseconds time) {
        const auto frames = shown->framesPresented();
        const auto ticks = shown->frameTicks();
        // The predicate is never true, so the loop runs the whole time; a frame counts as having
        // come if either counter moved.
        RunLoop::runUntil([] { return false; }, time);
        return shown->framesPresented() != frames || shown->frameTicks() != ticks;
    }

    std::shared_ptr<uikit::Window> window = uikit::Window::create(Rect(0, 0, 390, 844));
    std::shared_ptr<uikit::ScrollView> scroll = uikit::ScrollView::create(Rect(0, 0, 390, 844));
    std::shared_ptr<desktop::DesktopWindow> shown;
};

TEST_F(DesktopWindowTest, AGlideBringsFramesUntilTheContentRests) {
    EXPECT_EQ(shown->framesPresented(), 1u) << "the first frame shows at once";
    EXPECT_FALSE(framesCameWithin(100ms)) << "nothing moves: no frames";

    uikit::PointerInput finger(window);
    // A drag 100 points up, released soon after, leaves the scroll view decelerating on its own.
    finger.buttonDown({150, 600}, 1.0);
    finger.moved({150, 500}, 1.02);
    finger.buttonUp({150, 500}, 1.03);
    ASSERT_TRUE(scroll->isDecelerating());
    const auto frames = shown->framesPresented();
    ASSERT_TRUE(RunLoop::runUntil([&] { return !scroll->isDecelerating(); }, 20s));
    // Both counters must have moved many times while the content glided.
    EXPECT_GT(shown->frameTicks(), 10u);
    EXPECT_GT(shown->framesPresented() - frames, 10u);
    // Wherever the glide ends, the offset stays within the content's range.
    EXPECT_GE(scroll->contentOffset().y, 0);
    EXPECT_LE(scroll->contentOffset().y, scroll->maximumContentOffset().y);

    EXPECT_FALSE(framesCameWithin(100ms)) << "at rest: no more frames";
}

TEST_F(DesktopWindowTest, AnAnimationBringsFramesUntilItEnds) {
    // Actions are disabled so that adding the layer and setting its frame do not animate; only the
    // later opacity change should.
    quartzcore::Transaction::begin();
    quartzcore::Transaction::setDisableActions(true);
    auto layer = quartzcore::Layer::create();
    layer->setFrame(Rect(20, 100, 100, 100));
    window->layer()->addSublayer(layer);
    quartzcore::Transaction::commit();
    RunLoop::runPending();
    const auto frames = shown->framesPresented();

    layer->setOpacity(0.2f);  // an implicit animation of a quarter of a second
    const double begin = quartzcore::currentMediaTime();
    // The animation is checked at the time it began, so it must already be running.
    ASSERT_TRUE(window->layer()->hasRunningAnimations(begin));
    ASSERT_TRUE(RunLoop::runUntil(
        [&] { return !window->layer()->hasRunningAnimations(quartzcore::currentMediaTime()); },
        20s));
    RunLoop::runUntil([] { return false; }, 50ms);  // the frame at its end
    // The implicit animation has to have brought several frames, not just one at its start and one
    // at its end.
    EXPECT_GT(shown->framesPresented() - frames, 5u);
    EXPECT_FALSE(framesCameWithin(100ms)) << "over: no more frames";
}

}  // namespace
