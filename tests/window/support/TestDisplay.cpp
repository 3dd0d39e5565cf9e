/*
 * Drives the X display that tests run on, through Xlib and the XTEST extension: the constructor
 * opens the display and requires XTEST, and waitForWindow polls the top-level windows for a
 * viewable one with a given title and owning process. focus, click and type send input as a person
 * would, and close asks a window to close through its window-manager protocol. Each call ends by
 * syncing with the server, so its requests have been handled before it returns.
 */
#include "window/support/TestDisplay.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <stdexcept>
#include <thread>

namespace testsupport {

namespace {

KeySym keySymOf(char c) {
    switch (c) {
        case '@':
            return XK_at;
        case '.':
            return XK_period;
        case '-':
            return XK_minus;
        case '_':
            return XK_underscore;
        case ' ':
            return XK_space;
        default:
            // Casting through unsigned char keeps bytes above 127 from going negative; letters and
            // digits have keysyms equal to their character codes.
            return static_cast<KeySym>(static_cast<unsigned char>(c));  // Latin-1 keysyms
    }
}

// Windows may go away between the listing and the questions about them (another program's,
// or one this process closed); such errors mean "not that window".
int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

}  // namespace

TestDisplay::TestDisplay() : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) {
        throw std::runtime_error("No X display to test on");
    }
    int event = 0, error = 0, major = 0, minor = 0;
    // XTEST is what the fake motion, button and key events below need.
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
        XCloseDisplay(display_);
        throw std::runtime_error("The X display has no XTEST extension");
    }
}

TestDisplay::~TestDisplay() {
    XCloseDisplay(display_);
}

std::optional<unsigned long> TestDisplay::waitForWindow(const std::string& title, long process,
                                                        std::chrono::milliseconds timeout) {
    const Atom pidAtom = XInternAtom(display_, "_NET_WM_PID", False);
    const auto ownedByProcess = [&](Window window) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        bool owned = false;
        // One 32-bit cardinal is read; Xlib hands format-32 data back as longs, hence the long
        // read.
        if (XGetWindowProperty(display_, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                               &items, &after, &data) == Success &&
            data != nullptr) {
            owned = items == 1 && format == 32 && *reinterpret_cast<long*>(data) == process;
            XFree(data);
        }
        return owned;
    };
    const auto giveUp = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        std::optional<unsigned long> found;
        // Errors from windows vanishing mid-scan are ignored only during the scan; the sync before
        // the handler is restored makes any pending errors arrive while it still ignores them.
        XErrorHandler previous = XSetErrorHandler(ignoreErrors);
        if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
            for (unsigned int i = 0; i < count && !found; ++i) {
                char* name = nullptr;
                XWindowAttributes attributes;
                if (XFetchName(display_, children[i], &name) && name != nullptr) {
                    if (title == name && ownedByProcess(children[i]) &&
                        XGetWindowAttributes(display_, children[i], &attributes) &&
                        attributes.map_state == IsViewable) {
                        found = children[i];
                    }
                    XFree(name);
                }
            }
            XFree(children);
        }
        XSync(display_, False);
        XSetErrorHandler(previous);
        // An empty result means the timeout passed without a match.
        if (found || std::chrono::steady_clock::now() >= giveUp) {
            return found;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void TestDisplay::focus(unsigned long window) {
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    XSync(display_, False);
}

void TestDisplay::click(unsigned long window, int x, int y) {
    int rootX = 0, rootY = 0;
    Window child = 0;
    // XTEST moves the pointer in screen coordinates, so the window-relative point is first
    // translated to the root window.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), x, y, &rootX, &rootY,
                          &child);
    XTestFakeMotionEvent(display_, DefaultScreen(display_), rootX, rootY, CurrentTime);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XSync(display_, False);
}

void TestDisplay::type(const std::string& text) {
    const KeyCode shift = XKeysymToKeycode(display_, XK_Shift_L);
    for (char c : text) {
        const KeySym sym = keySymOf(c);
        const KeyCode code = XKeysymToKeycode(display_, sym);
        if (code == 0) {
            throw std::runtime_error(std::string("No key types ") + c);
        }
        // The key needs shift when its unshifted keysym differs: for 'A', the key found is the one
        // for 'a', whose first level is XK_a.
        const bool shifted = XkbKeycodeToKeysym(display_, code, 0, 0) != sym;
        if (shifted) {
            XTestFakeKeyEvent(display_, shift, True, CurrentTime);
        }
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, False, CurrentTime);
        if (shifted) {
            XTestFakeKeyEvent(display_, shift, False, CurrentTime);
        }
        // A person's keys are milliseconds apart; a press at the very moment of a release is
        // what the X server's key repeat sends, and a window takes it as one.
        XSync(display_, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void TestDisplay::close(unsigned long window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    // The message names the delete-window protocol; the window's owner decides how to close.
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // Sent to the window itself with no event mask, so the event goes to the client that made the
    // window.
    XSendEvent(display_, window, False, NoEventMask, &event);
    XSync(display_, False);
}

}  // namespace testsupport
