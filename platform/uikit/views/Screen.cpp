/*
 * Hands out one screen object, a function-local static that is built on first use.
 */
#include "uikit/views/Screen.h"

namespace uikit {

const Screen& Screen::main() {
    static const Screen screen;
    return screen;
}

}  // namespace uikit
