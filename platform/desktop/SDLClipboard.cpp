/*
 * Reads and writes the desktop clipboard's text through SDL, copying SDL's buffer into a
 * std::string.
 */
#include "desktop/SDLClipboard.h"

#include <SDL2/SDL_clipboard.h>
#include <SDL2/SDL_stdinc.h>

namespace desktop {

std::optional<std::string> SDLClipboard::text() const {
    if (!SDL_HasClipboardText()) {
        return std::nullopt;
    }
    char* text = SDL_GetClipboardText();
    if (text == nullptr) {
        return std::nullopt;
    }
    // The copy is taken before SDL_free releases SDL's buffer.
    std::string result = text;
    SDL_free(text);
    return result;
}

void SDLClipboard::setText(const std::string& text) {
    SDL_SetClipboardText(text.c_str());
}

}  // namespace desktop
