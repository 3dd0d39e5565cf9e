/*
 * Feeds pointer button, motion and leave events into PointerInput for a window and checks how they
 * become touches. PointerInput is built with the window and picks the view under the press; that
 * view stays the touched view until release or leave, after which touchedView is null again.
 * Controls turn the touch sequence into control events, views that ignore touches pass them to
 * their superview, and text fields start or end editing. Logging subclasses record each
 * control-event mask and each touch phase with its location and timestamp, and each test compares
 * these logs with expected lists.
 */
#include "uikit/input/PointerInput.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "uikit/controllers/Window.h"
#include "uikit/controls/Button.h"
#include "uikit/controls/TextField.h"
#include "uikit/views/Event.h"

namespace {

using coregraphics::Point;
using coregraphics::Rect;
using uikit::Control;
using uikit::PointerInput;
using uikit::View;
using Log = std::vector<std::string>;

// Logs every send, with whether it was highlighted at the time.
class LoggingControl : public Control {
  public:
    Log log;
    // Writes the event mask in hex, adds "lit" if the control was highlighted at the moment of
    // sending, then lets Control send as usual.
    void sendActions(std::uint64_t events) override {
        std::ostringstream out;
        out << "0x" << std::hex << events << (isHighlighted() ? " lit" : "");
        log.push_back(out.str());
        Control::sendActions(events);
    }
};

// Logs the touches that reach it up the chain, with their place in it and the event's time.
class LoggingView : public View {
  public:
    Log log;
    void touchesBegan(const Touches& t, const uikit::Event* e) override { note("began", t, e); }
    void touchesMoved(const Touches& t, const uikit::Event* e) override { note("moved", t, e); }
    void touchesEnded(const Touches& t, const uikit::Event* e) override { note("ended", t, e); }
    void touchesCancelled(const Touches& t, const uikit::Event* e) override {
        note("cancelled", t, e);
    }

  private:
    void note(const char* phase, const Touches& touches, const uikit::Event* event) {
        // Only the first touch is logged, and in this view's own coordinates, so a touch begun on
        // the child reads as a point in the panel.
        const Point p = touches.front()->locationInView(this);
        std::ostringstream out;
        out << phase << " " << p.x << "," << p.y << " @" << event->timestamp();
        log.push_back(out.str());
    }
};

// window 390x844 > control (20, 100, 100, 40); a plain panel (20, 300, 200, 100) with a
// plain child that passes its touches up to it.
struct Screen {
    std::shared_ptr<uikit::Window> window = uikit::Window::create(Rect(0, 0, 390, 844));
    std::shared_ptr<LoggingControl> control = View::make<LoggingControl>(Rect(20, 100, 100, 40));
    std::shared_ptr<LoggingView> panel = View::make<LoggingView>(Rect(20, 300, 200, 100));
    std::shared_ptr<View> child = View::create(Rect(10, 10, 50, 50));
    // pointer is declared last, so window is already made when it is handed to PointerInput.
    PointerInput pointer{window};

    Screen() {
        window->setHidden(false);
        window->addSubview(control);
        window->addSubview(panel);
        panel->addSubview(child);
    }
};

TEST(PointerInputTest, ThePressedButtonBecomesATouchOnTheControlUnderIt) {
    enum Kind { down, move, up, leave };
    struct Step {
        Kind kind;
        Point point;
    };
    struct Case {
        std::string name;
        std::vector<Step> steps;
        Log expected;
    };
    // touchDown 0x1, dragInside 0x4, dragOutside 0x8, dragExit 0x20, upInside 0x40,
    // upOutside 0x80, cancel 0x100.
    const std::vector<Case> cases = {
        {"a tap", {{down, {50, 120}}, {up, {52, 121}}}, {"0x1 lit", "0x40"}},
        {"a drift within the slop",
         {{down, {50, 120}}, {move, {180, 120}}, {up, {180, 120}}},
         {"0x1 lit", "0x4 lit", "0x40"}},
        {"dragged away and let go",
         {{down, {50, 120}}, {move, {50, 400}}, {up, {50, 400}}},
         {"0x1 lit", "0x28", "0x80"}},
        {"the pointer leaves the window", {{down, {50, 120}}, {leave, {}}}, {"0x1 lit", "0x100"}},
        {"pressed beside it", {{down, {10, 120}}, {up, {50, 120}}}, {}},
        {"motion without a press", {{move, {50, 120}}, {up, {50, 120}}}, {}},
    };
    // Against the control's frame, x 20 to 120 and y 100 to 140: in the drift case 180 is 60 past
    // the right edge yet still counts as inside, sending dragInside. 400 is 260 below the bottom,
    // so one send carries dragOutside and dragExit together (0x8 | 0x20 = 0x28). A press at x 10
    // misses the control, so the release over it later sends nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh Screen per case, so no highlight, tracking or touched view carries over from the
        // case before.
        Screen s;
        double time = 1;
        for (const auto& step : c.steps) {
            // Each step comes 0.1 after the one before, the first at 1.1.
            time += 0.1;
            switch (step.kind) {
                case down:
                    s.pointer.buttonDown(step.point, time);
                    break;
                case move:
                    s.pointer.moved(step.point, time);
                    break;
                case up:
                    s.pointer.buttonUp(step.point, time);
                    break;
                case leave:
                    s.pointer.left(time);
                    break;
            }
        }
        EXPECT_EQ(s.control->log, c.expected);
        // However the sequence ended, by release, by cancel or with no press at all, the control
        // is left neither highlighted nor tracking, and the pointer holds no touched view.
        EXPECT_FALSE(s.control->isHighlighted());
        EXPECT_FALSE(s.control->isTracking());
        EXPECT_EQ(s.pointer.touchedView(), nullptr);
    }
}

TEST(PointerInputTest, TouchesOnAViewThatIgnoresThemReachItsSuperview) {
    Screen s;
    // The child starts at (30, 310) in the window and the panel at (20, 300), so the panel logs
    // this press as 20,20.
    s.pointer.buttonDown({40, 320}, 2);  // on the child, at (10, 10) in it
    // The touch belongs to the child, though only the panel logs it, because the child passes each
    // phase up.
    EXPECT_EQ(s.pointer.touchedView(), s.child);
    s.pointer.moved({45, 330}, 2.5);
    s.pointer.buttonUp({45, 330}, 3);
    // x 100 is right of the child's span of 30 to 80, so this press hits the panel itself.
    s.pointer.buttonDown({100, 350}, 4);
    // Leaving the window cancels the touch at its last location, 80,50.
    s.pointer.left(4.5);
    EXPECT_EQ(s.panel->log, (Log{"began 20,20 @2", "moved 25,30 @2.5", "ended 25,30 @3",
                                 "began 80,50 @4", "cancelled 80,50 @4.5"}));
}

TEST(PointerInputTest, TappingAFieldEditsItAndPressingElsewhereEndsEditing) {
    Screen s;
    auto field = uikit::TextField::create(Rect(20, 500, 300, 40));
    auto other = uikit::TextField::create(Rect(20, 560, 300, 40));
    s.window->addSubview(field);
    s.window->addSubview(other);

    s.pointer.buttonDown({100, 520}, 1);
    EXPECT_FALSE(field->isEditing()) << "editing starts when the finger lifts";
    s.pointer.buttonUp({100, 520}, 1.1);
    EXPECT_TRUE(field->isEditing());

    s.pointer.buttonDown({100, 580}, 2);
    s.pointer.buttonUp({100, 580}, 2.1);
    EXPECT_TRUE(other->isEditing());
    // Starting to edit the other field ends editing in the first.
    EXPECT_FALSE(field->isEditing());

    s.pointer.buttonDown({100, 580}, 3);
    // 700 is 100 below the field's bottom edge at 600.
    s.pointer.buttonUp({100, 700}, 3.1);  // slid off far enough to count as outside
    EXPECT_TRUE(other->isEditing()) << "a press that ends off the field changes nothing";

    // y 800 lies below every subview, so the press hits the window itself.
    s.pointer.buttonDown({300, 800}, 4);  // the bare window
    // Editing ends as soon as the press lands, while starting to edit waited for the release.
    EXPECT_FALSE(other->isEditing());
    s.pointer.buttonUp({300, 800}, 4.1);
    // After the release, no responder is first at all.
    EXPECT_EQ(uikit::Responder::currentFirstResponder(), nullptr);
}

}  // namespace
