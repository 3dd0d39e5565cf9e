#pragma once

#include <png.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "uikit/views/Image.h"

namespace testsupport {

// Writes a PNG of the given format whose every byte of a pixel is derived from its place
// (byte i is i * 7 + 3), so that decoding can be checked pixel by pixel.
void writePng(const std::filesystem::path& path, std::uint32_t width, std::uint32_t height,
              std::uint32_t format = PNG_FORMAT_RGBA);

// An image of that many points at scale 1, decoded from a PNG written for it.
std::shared_ptr<uikit::Image> makeImage(std::uint32_t width, std::uint32_t height);

}  // namespace testsupport
