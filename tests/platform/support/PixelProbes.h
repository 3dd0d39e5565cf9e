#pragma once

#include <optional>

#include "coregraphics/Bitmap.h"
#include "coregraphics/Geometry.h"

namespace testsupport {

// The smallest rect (in points) holding every pixel of the bitmap that is not transparent;
// none when all of it is.
std::optional<coregraphics::Rect> inkBounds(const coregraphics::Bitmap& bitmap);

// The same within a part of the bitmap (in points), for pixels whose colour is more than
// `threshold` away from `background` in some component.
std::optional<coregraphics::Rect> inkBounds(const coregraphics::Bitmap& bitmap,
                                            const coregraphics::Rect& area,
                                            const coregraphics::Color& background,
                                            double threshold = 0.1);

// The largest difference of any colour component between two pictures of the same scale
// within the area (in points).
double largestDifference(const coregraphics::Bitmap& a, const coregraphics::Bitmap& b,
                         const coregraphics::Rect& area);

}  // namespace testsupport
