/*
 * Writes a Color to a stream as RGBA followed by its four components.
 */
#include "coregraphics/Color.h"

namespace coregraphics {

std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "RGBA(" << c.red << ", " << c.green << ", " << c.blue << ", " << c.alpha << ")";
}

}  // namespace coregraphics
