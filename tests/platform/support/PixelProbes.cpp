/*
 * Scans bitmaps pixel by pixel for test checks. A shared helper turns an area in points into a
 * pixel range clamped to the bitmap, keeps the extremes of every pixel a predicate picks, and
 * turns them back into points. The two inkBounds overloads supply the predicate: any alpha, or any
 * component past a threshold from a background. largestDifference takes the biggest component gap
 * between two bitmaps over an area, using the first bitmap's scale.
 */
#include "PixelProbes.h"

#include <algorithm>
#include <cmath>

namespace testsupport {

using coregraphics::Color;
using coregraphics::Rect;

namespace {

std::optional<Rect> bounds(const coregraphics::Bitmap& bitmap, const Rect& area,
                           const auto& differs) {
    const double scale = bitmap.scale();
    // Floor on the low edges and ceil on the high ones keeps partly covered pixels: area x 0.3 to
    // 1.2 at scale 2 gives pixels 0 up to 3 exclusive.
    const int left = std::max(0, static_cast<int>(std::floor(area.minX() * scale)));
    const int top = std::max(0, static_cast<int>(std::floor(area.minY() * scale)));
    const int right =
        std::min(bitmap.pixelWidth(), static_cast<int>(std::ceil(area.maxX() * scale)));
    const int bottom =
        std::min(bitmap.pixelHeight(), static_cast<int>(std::ceil(area.maxY() * scale)));
    // Starts inverted, so maxX still -1 after the scan means no pixel was picked.
    int minX = right, minY = bottom, maxX = -1, maxY = -1;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (differs(bitmap.pixelAt(x, y))) {
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX < 0) {
        return std::nullopt;
    }
    // The maxima are inclusive, hence the +1: pixels 4 to 7 at scale 2 give x 2 and width 2
    // points.
    return Rect(minX / scale, minY / scale, (maxX - minX + 1) / scale, (maxY - minY + 1) / scale);
}

}  // namespace

std::optional<Rect> inkBounds(const coregraphics::Bitmap& bitmap) {
    return bounds(bitmap, Rect(coregraphics::Point{}, bitmap.size()),
                  [](const Color& c) { return c.alpha > 0; });
}

std::optional<Rect> inkBounds(const coregraphics::Bitmap& bitmap, const Rect& area,
                              const Color& background, double threshold) {
    return bounds(bitmap, area, [&](const Color& c) {
        return std::abs(c.red - background.red) > threshold ||
               std::abs(c.green - background.green) > threshold ||
               std::abs(c.blue - background.blue) > threshold ||
               std::abs(c.alpha - background.alpha) > threshold;
    });
}

double largestDifference(const coregraphics::Bitmap& a, const coregraphics::Bitmap& b,
                         const Rect& area) {
    const double scale = a.scale();
    double largest = 0;
    // Starts at the truncated scaled minimum and runs while the pixel coordinate is below the
    // scaled maximum.
    for (int y = static_cast<int>(area.minY() * scale); y < area.maxY() * scale; ++y) {
        for (int x = static_cast<int>(area.minX() * scale); x < area.maxX() * scale; ++x) {
            const auto p = a.pixelAt(x, y);
            const auto q = b.pixelAt(x, y);
            largest = std::max({largest, std::abs(p.red - q.red), std::abs(p.green - q.green),
                                std::abs(p.blue - q.blue), std::abs(p.alpha - q.alpha)});
        }
    }
    return largest;
}

}  // namespace testsupport
