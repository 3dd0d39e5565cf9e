/*
 * Drives WindowInput with hand-built SDL events and checks what reaches a uikit window. The left
 * mouse button becomes one touch at the pixel divided by the display scale, and the wheel scrolls
 * the scroll view under the pointer. Text and editing keys go to the text field being edited, and
 * Ctrl shortcuts use the clipboard. handle returns false for events it leaves to the window. Each
 * test builds a fresh Screen and a WindowInput over its window, scale and clipboard.
 */
#include "desktop/WindowInput.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "uikit/controllers/Window.h"
#include "uikit/controls/Control.h"
#include "uikit/controls/TextField.h"
#include "uikit/controls/TextFieldDelegate.h"
#include "uikit/scrolling/ScrollView.h"

namespace {

using coregraphics::Point;
using coregraphics::Rect;
using desktop::WindowInput;
using Log = std::vector<std::string>;

// Keeps the clipboard text in memory so tests can seed it and read it back; an empty optional
// means nothing has been copied.
class MemoryClipboard : public uikit::Clipboard {
  public:
    std::optional<std::string> contents;
    std::optional<std::string> text() const override { return contents; }
    void setText(const std::string& text) override { contents = text; }
};

// Logs every send with the touch's place in the control.
class LoggingControl : public uikit::Control {
  public:
    Log log;
    bool beginTracking(const uikit::Touch& touch, const uikit::Event* event) override {
        note(touch);
        return Control::beginTracking(touch, event);
    }
    // Events arrive as a bit mask and are logged in hex, so one send of dragExit with dragOutside
    // shows as 0x28.
    void sendActions(std::uint64_t events) override {
        std::ostringstream out;
        out << "0x" << std::hex << events;
        log.push_back(out.str());
        Control::sendActions(events);
    }

  private:
    void note(const uikit::Touch& touch) {
        // Converted into the control's own coordinates: window point (50, 120) minus the control's
        // origin (20, 100) logs "at 30,20".
        const Point p = touch.locationInView(this);
        std::ostringstream out;
        out << "at " << p.x << "," << p.y;
        log.push_back(out.str());
    }
};

// Each helper value-initialises the event so that every field it does not set is zero.
SDL_Event button(Uint32 type, Uint8 which, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event motion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

SDL_Event key(SDL_Keycode sym, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = modifiers;
    return event;
}

SDL_Event text(const std::string& typed) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // Copies at most one byte less than the buffer, so the zeroed last byte keeps the text
    // NUL-terminated; longer input is cut short.
    typed.copy(event.text.text, sizeof event.text.text - 1);
    return event;
}

// preciseX and preciseY carry fractional steps, as a touchpad sends them; SDL_MOUSEWHEEL_FLIPPED
// marks inverted scrolling.
SDL_Event wheel(int x, int y, float dx, float dy, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.mouseX = x;
    event.wheel.mouseY = y;
    event.wheel.preciseX = dx;
    event.wheel.preciseY = dy;
    event.wheel.direction = direction;
    return event;
}

// A 390x844 window with a control at (20, 100, 100, 40), a text field at (20, 200, 300, 40)
// and a scroll view at (0, 400, 390, 400) over content 2000 points tall.
struct Screen {
    std::shared_ptr<uikit::Window> window = uikit::Window::create(Rect(0, 0, 390, 844));
    std::shared_ptr<LoggingControl> control =
        uikit::View::make<LoggingControl>(Rect(20, 100, 100, 40));
    std::shared_ptr<uikit::TextField> field = uikit::TextField::create(Rect(20, 200, 300, 40));
    std::shared_ptr<uikit::ScrollView> scroll = uikit::ScrollView::create(Rect(0, 400, 390, 400));
    std::shared_ptr<MemoryClipboard> clipboard = std::make_shared<MemoryClipboard>();

    Screen() {
        window->setHidden(false);
        window->addSubview(control);
        window->addSubview(field);
        // Content taller than the 400-point frame gives the scroll view room to scroll down.
        scroll->setContentSize({390, 2000});
        window->addSubview(scroll);
    }
    // Ends any editing a test started on the field before the views go away.
    ~Screen() { field->resignFirstResponder(); }
};

TEST(WindowInputTest, TheLeftButtonIsAFingerAtThePixelOverTheDisplayScale) {
    struct Case {
        std::string name;
        double scale;
        std::vector<SDL_Event> events;
        Log expected;
    };
    // touchDown 0x1, upInside 0x40, upOutside 0x80, dragExit 0x20 with dragOutside 0x8,
    // cancel 0x100.
    const std::vector<Case> cases = {
        {"a click at scale 2",
         2,
         {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 240),
          button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 240)},
         {"at 30,20", "0x1", "0x40"}},
        {"a click at scale 1",
         1,
         {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 120),
          button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 120)},
         {"at 30,20", "0x1", "0x40"}},
        {"dragged away and let go",
         2,
         {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 240), motion(100, 800),
          button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 800)},
         {"at 30,20", "0x1", "0x28", "0x80"}},
        {"the pointer leaves the window",
         2,
         {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 240),
          windowEvent(SDL_WINDOWEVENT_LEAVE), button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 240)},
         {"at 30,20", "0x1", "0x100"}},
        {"the window loses the focus",
         2,
         {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 240),
          windowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
          button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 240)},
         {"at 30,20", "0x1", "0x100"}},
        {"the right button",
         2,
         {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 240),
          button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 100, 240)},
         {}},
        {"motion with no button held", 2, {motion(100, 240), motion(110, 250)}, {}},
    };
    // A fresh Screen per case keeps one case's log and tracking state out of the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s;
        WindowInput input(s.window, c.scale, s.clipboard);
        for (const auto& event : c.events) {
            // handle reports every mouse event as handled, including the right button and motion
            // with no button, which leave the control untouched.
            EXPECT_TRUE(input.handle(event));
        }
        EXPECT_EQ(s.control->log, c.expected);
        // Every sequence ends the touch, either by release or by cancellation when the pointer
        // leaves or focus is lost.
        EXPECT_FALSE(s.control->isTracking());
    }
}

TEST(WindowInputTest, TheWheelScrollsTheViewUnderThePointerStepByStep) {
    Screen s;
    WindowInput input(s.window, 2, s.clipboard);
    const double step = WindowInput::pointsPerWheelStep;
    // Pixel (200, 1200) at scale 2 is point (100, 600), inside the scroll view's 400–800 span; a
    // negative dy moves the content offset down.
    input.handle(wheel(200, 1200, 0, -3));  // three steps towards the person: further down
    EXPECT_EQ(s.scroll->contentOffset(), (Point{0, 3 * step}));
    // Half a step the other way: 3 − 0.5 leaves 2.5 steps.
    input.handle(wheel(200, 1200, 0, 0.5f));  // half a step of a touchpad back up
    EXPECT_EQ(s.scroll->contentOffset(), (Point{0, 2.5 * step}));
    // With the flipped direction, -1 acts as +1 and moves the offset back one step to 1.5.
    input.handle(wheel(200, 1200, 0, -1, SDL_MOUSEWHEEL_FLIPPED));  // a "natural" touchpad
    EXPECT_EQ(s.scroll->contentOffset(), (Point{0, 1.5 * step}));
    // Pixel (200, 100) is point (100, 50), above the scroll view's top at 400, so its offset keeps
    // its value.
    input.handle(wheel(200, 100, 0, -3));  // over the control: nothing there scrolls
    EXPECT_EQ(s.scroll->contentOffset(), (Point{0, 1.5 * step}));
}

// Refuses changes that hold "!" and counts the returns.
class Delegate : public uikit::TextFieldDelegate {
  public:
    int returns = 0;
    bool shouldChangeCharacters(uikit::TextField&, foundation::Range,
                                const std::string& text) override {
        // Any proposed text holding "!" is refused, so that character never enters the field.
        return text.find('!') == std::string::npos;
    }
    bool shouldReturn(uikit::TextField&) override {
        ++returns;
        return true;
    }
};

TEST(WindowInputTest, TextAndEditingKeysReachTheFieldBeingEdited) {
    Screen s;
    WindowInput input(s.window, 2, s.clipboard);
    auto delegate = std::make_shared<Delegate>();
    s.field->setDelegate(delegate);

    // No field is being edited yet, so the typed text is dropped.
    input.handle(text("x"));
    EXPECT_EQ(s.field->text().value_or(""), "") << "nothing is edited yet";

    // Clicked, the field is edited: composed and non-Latin text arrives whole.
    input.handle(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 440));
    // Pixel (200, 440) at scale 2 is point (100, 220), inside the field, so the click starts
    // editing it.
    input.handle(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 200, 440));
    ASSERT_TRUE(s.field->isEditing());
    for (const char* typed : {"ma", "ñ", "ana ", "日本語", "!", "👩‍👩‍👧"}) {
        input.handle(text(typed));
    }
    EXPECT_EQ(s.field->text(), "mañana 日本語👩‍👩‍👧")
        << "the delegate refused the \"!\"";

    // Trace: the backspace removes the whole family emoji, two lefts put the caret before 本, and
    // the second backspace deletes 日. One right then moves past 本, and X lands between 本 and 語.
    input.handle(key(SDLK_BACKSPACE));  // the family is one character
    input.handle(key(SDLK_LEFT));
    input.handle(key(SDLK_LEFT));
    input.handle(key(SDLK_BACKSPACE));
    input.handle(key(SDLK_RIGHT));
    input.handle(text("X"));
    EXPECT_EQ(s.field->text(), "mañana 本X語");

    // Ctrl with A, C, X and V; the letters alone type nothing (their text comes as text).
    input.handle(key(SDLK_a, KMOD_LCTRL));
    input.handle(key(SDLK_c, KMOD_RCTRL));
    EXPECT_EQ(s.clipboard->contents, "mañana 本X語");
    input.handle(key(SDLK_x, KMOD_LCTRL));
    EXPECT_EQ(s.field->text(), "");
    // Without Ctrl the key does nothing, because letters arrive separately as text events.
    input.handle(key(SDLK_v));
    EXPECT_EQ(s.field->text(), "");
    // Each paste inserts the clipboard at the caret, so two pastes double the text.
    input.handle(key(SDLK_v, KMOD_LCTRL));
    input.handle(key(SDLK_v, KMOD_LCTRL));
    EXPECT_EQ(s.field->text(), "mañana 本X語mañana 本X語");

    // A secure field's text never reaches the clipboard.
    s.field->setSecureTextEntry(true);
    s.clipboard->contents = "before";
    // Select all, cut and copy all leave both the clipboard and the secure field's text as they
    // were.
    input.handle(key(SDLK_a, KMOD_LCTRL));
    input.handle(key(SDLK_x, KMOD_LCTRL));
    input.handle(key(SDLK_c, KMOD_LCTRL));
    EXPECT_EQ(s.clipboard->contents, "before");
    EXPECT_EQ(s.field->text(), "mañana 本X語mañana 本X語");

    // Both the Return key and the keypad Enter ask the delegate whether to return.
    input.handle(key(SDLK_RETURN));
    input.handle(key(SDLK_KP_ENTER));
    EXPECT_EQ(delegate->returns, 2);
}

TEST(WindowInputTest, OtherEventsAreLeftToTheWindow) {
    Screen s;
    WindowInput input(s.window, 2, s.clipboard);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // A false result tells the caller the event is its own to handle, such as quitting or closing.
    EXPECT_FALSE(input.handle(quit));
    EXPECT_FALSE(input.handle(windowEvent(SDL_WINDOWEVENT_CLOSE)));
    EXPECT_FALSE(input.handle(windowEvent(SDL_WINDOWEVENT_EXPOSED)));
}

}  // namespace
