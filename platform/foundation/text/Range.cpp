/*
 * Prints a range as "{location, length}", writing NotFound by name, so {NotFound, 0} appears
 * instead of the huge number.
 */
#include "foundation/text/Range.h"

namespace foundation {

std::ostream& operator<<(std::ostream& os, const Range& range) {
    os << "{";
    if (range.location == Range::NotFound) {
        os << "NotFound";
    } else {
        os << range.location;
    }
    return os << ", " << range.length << "}";
}

}  // namespace foundation
