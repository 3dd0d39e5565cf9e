/*
 * Drives a Control subclass through scripted touch sequences and checks which tracking hooks run,
 * where the touch was in control coordinates, and which event masks are sent. TrackedControl
 * answers beginTracking and continueTracking as each case sets them. It logs every hook and every
 * send into one list, so the list also shows their order. Stage places the control in a window and
 * turns each Step into a touches call, using one Touch moved to the step's window point. Further
 * tests cover the tracking flags, a disabled control, and an archive round trip.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "foundation/objects/Coder.h"
#include "uikit/RegisterClasses.h"
#include "uikit/controllers/Window.h"
#include "uikit/controls/Control.h"

namespace {

using coregraphics::Point;
using coregraphics::Rect;
using uikit::Control;
using uikit::Event;
using uikit::Touch;
using Log = std::vector<std::string>;

// Formats a mask the way TrackedControl logs a send, so expected logs can be built from the event
// constants.
std::string hex(std::uint64_t events) {
    std::ostringstream out;
    out << "send 0x" << std::hex << events;
    return out.str();
}

// Logs its tracking hooks (with the touch's place in the control) and every send.
class TrackedControl : public Control {
  public:
    // The answers that beginTracking and continueTracking give; a case sets them before its first
    // step.
    bool beginAnswer = true;
    bool continueAnswer = true;
    Log log;

    bool beginTracking(const Touch& touch, const Event*) override {
        note("begin", &touch);
        return beginAnswer;
    }
    bool continueTracking(const Touch& touch, const Event*) override {
        note("continue", &touch);
        return continueAnswer;
    }
    void endTracking(const Touch* touch, const Event*) override { note("end", touch); }
    void cancelTracking(const Event*) override { note("cancel", nullptr); }
    void sendActions(std::uint64_t events) override {
        log.push_back(hex(events));
        // Forwarding keeps registered actions running; ADisabledControlTakesNoTouch counts them
        // through this override.
        Control::sendActions(events);
    }

  private:
    void note(const std::string& hook, const Touch* touch) {
        std::ostringstream out;
        out << hook;
        if (touch != nullptr) {
            // The control sits at (10, 20), so window point (15, 25) is logged as "5,5".
            const Point p = touch->locationInView(this);
            out << " " << p.x << "," << p.y;
        }
        log.push_back(out.str());
    }
};

enum class Phase { began, moved, ended, cancelled };

struct Step {
    Phase phase;
    Point window;
};

// The control is 100 by 40 at (10, 20) in a window.
struct Stage {
    std::shared_ptr<uikit::Window> window = uikit::Window::create(Rect(0, 0, 400, 400));
    std::shared_ptr<TrackedControl> control =
        uikit::View::make<TrackedControl>(Rect(10, 20, 100, 40));
    // One touch is reused for every step, so a sequence keeps the same touch while it moves.
    std::shared_ptr<Touch> touch = Touch::create({0, 0});

    // Adding the control to the window gives locationInView a path from window to control
    // coordinates.
    Stage() { window->addSubview(control); }

    void run(const Step& step) {
        touch->moveTo(step.window);
        const std::vector<uikit::TouchRef> touches{touch};
        // Each step gets a fresh event that carries only the single touch.
        auto event = Event::create(touches);
        switch (step.phase) {
            case Phase::began:
                control->touchesBegan(touches, event.get());
                break;
            case Phase::moved:
                control->touchesMoved(touches, event.get());
                break;
            case Phase::ended:
                control->touchesEnded(touches, event.get());
                break;
            case Phase::cancelled:
                control->touchesCancelled(touches, event.get());
                break;
        }
    }
};

TEST(ControlTrackingTest, TouchSequencesRunTheHooksAndSendTheirEvents) {
    struct Case {
        std::string name;
        bool beginAnswer;
        bool continueAnswer;
        std::vector<Step> steps;
        Log expected;
    };
    // Window x 179 and 180 become control x 169 and 170: the first is still inside and the second
    // is outside, which sends dragOutside with dragExit. Moving back to (40, 10) sends dragInside
    // with dragEnter. The end at control y 111 lies more than 70 below the 40-point height, so the
    // touch up is outside. A refused begin stops every later hook and send, a refused continue
    // ends tracking silently, and after a cancel the ended step does nothing.
    const std::vector<Case> cases = {
        {"a tap",
         true,
         true,
         {{Phase::began, {15, 25}}, {Phase::ended, {15, 25}}},
         {"begin 5,5", hex(uikit::touchDown), "end 5,5", hex(uikit::touchUpInside)}},
        // Inside means within 70 points of the bounds: x up to 170 in the control.
        {"a drag out past the slop and back, ending outside",
         true,
         true,
         {{Phase::began, {15, 25}},
          {Phase::moved, {179, 25}},
          {Phase::moved, {180, 25}},
          {Phase::moved, {50, 30}},
          {Phase::ended, {50, 131}}},
         {"begin 5,5", hex(uikit::touchDown), "continue 169,5", hex(uikit::touchDragInside),
          "continue 170,5", hex(uikit::touchDragOutside | uikit::touchDragExit), "continue 40,10",
          hex(uikit::touchDragInside | uikit::touchDragEnter), "end 40,111",
          hex(uikit::touchUpOutside)}},
        {"refused at the start",
         false,
         true,
         {{Phase::began, {15, 25}}, {Phase::moved, {20, 25}}, {Phase::ended, {20, 25}}},
         {"begin 5,5"}},
        {"a refused move ends tracking without a touch up",
         true,
         false,
         {{Phase::began, {15, 25}}, {Phase::moved, {20, 25}}, {Phase::ended, {20, 25}}},
         {"begin 5,5", hex(uikit::touchDown), "continue 10,5"}},
        {"cancelled",
         true,
         true,
         {{Phase::began, {15, 25}},
          {Phase::moved, {20, 25}},
          {Phase::cancelled, {20, 25}},
          {Phase::ended, {20, 25}}},
         {"begin 5,5", hex(uikit::touchDown), "continue 10,5", hex(uikit::touchDragInside),
          "cancel", hex(uikit::touchCancel)}},
    };
    for (const auto& c : cases) {
        // Names the failing case in the assertion output.
        SCOPED_TRACE(c.name);
        // A fresh stage for each case, so no tracking state or log carries over.
        Stage stage;
        stage.control->beginAnswer = c.beginAnswer;
        stage.control->continueAnswer = c.continueAnswer;
        for (const auto& step : c.steps) {
            stage.run(step);
        }
        EXPECT_EQ(stage.control->log, c.expected);
        // However a sequence ends, tracking, inside and highlight must all be reset.
        EXPECT_FALSE(stage.control->isTracking());
        EXPECT_FALSE(stage.control->isTouchInside());
        EXPECT_FALSE(stage.control->isHighlighted());
    }
}

TEST(ControlTrackingTest, TrackingAndHighlightFollowTheTouch) {
    Stage stage;
    stage.run({Phase::began, {15, 25}});
    EXPECT_TRUE(stage.control->isTracking());
    EXPECT_TRUE(stage.control->isTouchInside());
    EXPECT_TRUE(stage.control->isHighlighted());
    // Window y 200 is control y 180, far past the slop, so the touch is outside and the highlight
    // drops, yet tracking continues until the touch ends.
    stage.run({Phase::moved, {15, 200}});
    EXPECT_TRUE(stage.control->isTracking());
    EXPECT_FALSE(stage.control->isTouchInside());
    EXPECT_FALSE(stage.control->isHighlighted());
    stage.run({Phase::ended, {15, 200}});
    EXPECT_FALSE(stage.control->isTracking());
}

TEST(ControlTrackingTest, ADisabledControlTakesNoTouch) {
    Stage stage;
    int sent = 0;
    stage.control->addAction([&sent](Control&) { ++sent; }, uikit::allEvents);
    stage.control->setEnabled(false);
    // No hook runs, so the log stays empty as well as the action count.
    stage.run({Phase::began, {15, 25}});
    stage.run({Phase::ended, {15, 25}});
    EXPECT_TRUE(stage.control->log.empty());
    EXPECT_EQ(sent, 0);

    stage.control->setEnabled(true);
    stage.run({Phase::began, {15, 25}});
    // Only the touchDown from the new touch is sent, because no end step follows.
    EXPECT_EQ(sent, 1);
}

TEST(ControlArchiveTest, AControlComesBackFromItsArchive) {
    // Registration lets the decoder find the Control class by name.
    uikit::registerClasses();
    auto control = Control::create(Rect(10, 20, 30, 40));
    control->setTag(7);
    control->setBackgroundColor(uikit::Color::red());
    control->setEnabled(false);
    foundation::Coder coder;
    control->encodeWithCoder(coder);

    // makeWithCoder reads back what encodeWithCoder wrote into the same coder.
    auto copy = uikit::View::makeWithCoder<Control>(coder);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->frame(), Rect(10, 20, 30, 40));
    EXPECT_EQ(copy->tag(), 7);
    EXPECT_EQ(copy->backgroundColor(), uikit::Color::red());
    EXPECT_FALSE(copy->isEnabled());
}

}  // namespace
