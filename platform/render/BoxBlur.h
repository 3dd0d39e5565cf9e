#pragma once

#include <cstdint>

namespace render {

// Blurs an 8-bit alpha plane in place, approximating a Gaussian of the given deviation (in
// pixels) by three passes of a box filter in each direction. Soft shadows need no more.
void boxBlurAlpha(std::uint8_t* alpha, int width, int height, int stride, double deviation);

}  // namespace render
