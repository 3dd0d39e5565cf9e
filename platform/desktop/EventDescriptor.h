#pragma once

#include <optional>

struct SDL_Window;

namespace desktop {

// The descriptor that becomes readable when the window system has events for the window:
// the X server connection's socket. None for other window systems.
std::optional<int> eventDescriptor(SDL_Window* window);

}  // namespace desktop
