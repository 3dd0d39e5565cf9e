#include "render/BoxBlur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace render {

namespace {

// One box pass over a line of `count` samples `step` apart: each becomes the mean of the
// samples within `radius` of it (samples beyond the ends count as 0).
void boxLine(std::uint8_t* line, int count, int step, int radius, std::vector<int>& scratch) {
    scratch.assign(static_cast<std::size_t>(count), 0);
    for (int i = 0; i < count; ++i) {
        scratch[static_cast<std::size_t>(i)] = line[static_cast<std::ptrdiff_t>(i) * step];
    }
    const int window = 2 * radius + 1;
    int sum = 0;
    for (int i = 0; i < std::min(radius, count); ++i) {
        sum += scratch[static_cast<std::size_t>(i)];
    }
    for (int i = 0; i < count; ++i) {
        if (i + radius < count) {
            sum += scratch[static_cast<std::size_t>(i + radius)];
        }
        if (i - radius - 1 >= 0) {
            sum -= scratch[static_cast<std::size_t>(i - radius - 1)];
        }
        line[static_cast<std::ptrdiff_t>(i) * step] =
            static_cast<std::uint8_t>((sum + window / 2) / window);
    }
}

}  // namespace

void boxBlurAlpha(std::uint8_t* alpha, int width, int height, int stride, double deviation) {
    // Three boxes of width w have the variance of a Gaussian when 3 (w^2 - 1) / 12 = d^2.
    const int radius =
        static_cast<int>(std::lround((std::sqrt(4 * deviation * deviation + 1) - 1) / 2));
    if (radius < 1) {
        return;
    }
    std::vector<int> scratch;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y) {
            boxLine(alpha + static_cast<std::ptrdiff_t>(y) * stride, width, 1, radius, scratch);
        }
        for (int x = 0; x < width; ++x) {
            boxLine(alpha + x, height, stride, radius, scratch);
        }
    }
}

}  // namespace render
