#pragma once

#include <chrono>
#include <optional>
#include <string>

struct _XDisplay;

namespace testsupport {

// The X display the tests run on ($DISPLAY, an Xvfb under ctest), driven as a person would:
// pointer clicks and keys go in through the XTEST extension, so they reach a window the same
// way as a mouse's and a keyboard's.
class TestDisplay {
  public:
    // Throws std::runtime_error when there is no display or it lacks XTEST.
    TestDisplay();
    ~TestDisplay();
    TestDisplay(const TestDisplay&) = delete;
    TestDisplay& operator=(const TestDisplay&) = delete;

    // Waits for a shown top-level window of that title that the process (its id) made; the
    // window's id, or none after the timeout.
    std::optional<unsigned long> waitForWindow(const std::string& title, long process,
                                               std::chrono::milliseconds timeout);
    // Gives the window the keyboard, as a window manager does when it is clicked.
    void focus(unsigned long window);
    // A click of the first button at a pixel of the window.
    void click(unsigned long window, int x, int y);
    // Presses and releases the keys that type the text (ASCII; Shift where the keymap wants
    // it), a few milliseconds apart.
    void type(const std::string& text);
    // Asks the window to close, as a window manager's close button does.
    void close(unsigned long window);

  private:
    _XDisplay* display_;
};

}  // namespace testsupport
