/*
 * Translates SDL events into calls on the window's pointer and keyboard inputs. handle() chooses
 * by event type. Left-button presses and releases, motion and the wheel go to the PointerInput,
 * with positions divided by the display scale and timestamps turned from milliseconds into
 * seconds. Leaving the window or losing focus goes to PointerInput's left(). Text input goes to
 * the KeyboardInput, and key presses reach it through handleKey, which tries editing keys first
 * and Ctrl shortcuts second. The return value tells the caller whether the event was taken.
 */
#include "desktop/WindowInput.h"

#include "uikit/controllers/Window.h"

namespace desktop {

namespace {

// SDL timestamps count milliseconds; 1500 becomes 1.5 seconds.
double seconds(Uint32 milliseconds) {
    return milliseconds / 1000.0;
}

}  // namespace

// window_ is declared before pointer_, so it copies the pointer before pointer_ moves from it;
// swapping their declarations would leave window_ empty.
WindowInput::WindowInput(std::shared_ptr<uikit::Window> window, double displayScale,
                         std::shared_ptr<uikit::Clipboard> clipboard)
    : window_(window),
      displayScale_(displayScale),
      pointer_(std::move(window)),
      keyboard_(std::move(clipboard)) {}

coregraphics::Point WindowInput::pointAt(int x, int y) const {
    // Window pixels become points: at scale 2, pixel (300, 120) is point (150, 60).
    return {x / displayScale_, y / displayScale_};
}

bool WindowInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                pointer_.buttonDown(pointAt(event.button.x, event.button.y),
                                    seconds(event.button.timestamp));
            }
            // Presses of other buttons are dropped but still count as handled.
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                pointer_.buttonUp(pointAt(event.button.x, event.button.y),
                                  seconds(event.button.timestamp));
            }
            return true;
        case SDL_MOUSEMOTION:
            // Motion with no touch under way (the button up) moves nothing.
            pointer_.moved(pointAt(event.motion.x, event.motion.y),
                           seconds(event.motion.timestamp));
            return true;
        case SDL_MOUSEWHEEL: {
            // Positive y is the wheel turned away from the person, which shows what is above:
            // a smaller offset. A touchpad's fine steps come as fractions.
            const double flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
            // With 40 points per step, an unflipped preciseY of 1.5 gives a vertical amount of
            // -60.
            pointer_.wheel(pointAt(event.wheel.mouseX, event.wheel.mouseY),
                           flip * event.wheel.preciseX * pointsPerWheelStep,
                           -flip * event.wheel.preciseY * pointsPerWheelStep);
            return true;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_LEAVE ||
                event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                pointer_.left(seconds(event.window.timestamp));
                return true;
            }
            // Other window events are left to the caller.
            return false;
        case SDL_TEXTINPUT:
            keyboard_.insertText(event.text.text);
            return true;
        case SDL_KEYDOWN:
            handleKey(event.key);
            return true;
        default:
            return false;
    }
}

void WindowInput::handleKey(const SDL_KeyboardEvent& key) {
    // Only Ctrl serves as the command modifier for the shortcuts below.
    const bool command = (key.keysym.mod & KMOD_CTRL) != 0;
    switch (key.keysym.sym) {
        case SDLK_BACKSPACE:
            keyboard_.deleteBackward();
            return;
        case SDLK_LEFT:
            keyboard_.moveLeft();
            return;
        case SDLK_RIGHT:
            keyboard_.moveRight();
            return;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            keyboard_.pressReturn();
            return;
        default:
            break;
    }
    // Letters typed without Ctrl arrive as text.
    if (!command) {
        return;
    }
    switch (key.keysym.sym) {
        case SDLK_a:
            keyboard_.selectAll();
            return;
        case SDLK_c:
            keyboard_.copy();
            return;
        case SDLK_x:
            keyboard_.cut();
            return;
        case SDLK_v:
            keyboard_.paste();
            return;
        default:
            return;
    }
}

}  // namespace desktop
