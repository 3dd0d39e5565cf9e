/*
 * Writes PNG files of known contents with the simplified libpng API, and makes images by decoding
 * such a file from a temporary directory.
 */
#include "platform/support/TestImages.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/support/TemporaryDirectory.h"

namespace testsupport {

void writePng(const std::filesystem::path& path, std::uint32_t width, std::uint32_t height,
              std::uint32_t format) {
    // The parent folder is created first, so callers can give paths in folders that don't exist
    // yet.
    std::filesystem::create_directories(path.parent_path());
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = width;
    png.height = height;
    png.format = format;
    // PNG_IMAGE_SIZE depends on the format, so the version, size and format are set before it.
    // Each byte is truncated to 8 bits: byte 40 gives 283, stored as 27.
    std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(png));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = std::uint8_t(i * 7 + 3);
    }
    // A row stride of 0 lets libpng take packed rows from the width; as an ASSERT, a failure
    // returns from this void function and shows libpng's message.
    ASSERT_NE(png_image_write_to_file(&png, path.c_str(), 0, bytes.data(), 0, nullptr), 0)
        << png.message;
}

std::shared_ptr<uikit::Image> makeImage(std::uint32_t width, std::uint32_t height) {
    TemporaryDirectory folder;
    const auto path = folder.path() / "image.png";
    writePng(path, width, height);
    return uikit::Image::fromFile(path);
}

}  // namespace testsupport
