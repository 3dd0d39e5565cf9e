#pragma once

#include <cstddef>
#include <limits>
#include <ostream>

namespace foundation {

// A stretch of text counted in UTF-16 code units, the unit every text position on the
// platform is measured in.
struct Range {
    // The location of a range that was not found (the platform's NSNotFound).
    static constexpr std::size_t NotFound = std::numeric_limits<std::ptrdiff_t>::max();

    std::size_t location = 0;
    std::size_t length = 0;

    std::size_t end() const { return location + length; }
    bool contains(std::size_t index) const {
        return index >= location && index - location < length;
    }
    // Whether the range lies inside a text of `total` units; written so that a huge
    // location or length cannot wrap around.
    bool fitsWithin(std::size_t total) const {
        return location <= total && length <= total - location;
    }

    friend bool operator==(const Range&, const Range&) = default;
};

std::ostream& operator<<(std::ostream& os, const Range& range);

}  // namespace foundation
