#include "desktop/EventDescriptor.h"

// Xlib's macros (None, Bool, Status, ...) stay in this file.
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

namespace desktop {

std::optional<int> eventDescriptor(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return std::nullopt;
    }
    return XConnectionNumber(info.info.x11.display);
}

}  // namespace desktop
