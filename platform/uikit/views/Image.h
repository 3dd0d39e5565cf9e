#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "coregraphics/Geometry.h"
#include "foundation/objects/Object.h"
#include "foundation/storage/Bundle.h"

namespace uikit {

// A decoded bitmap with its scale: size() is in points, the pixels are scale times as
// many. Images load from PNG files; anything that cannot be read or decoded gives no image.
class Image : public foundation::Object {
  public:
    // One pixel: 8-bit red, green, blue and alpha, the colour not premultiplied.
    struct Pixel {
        std::uint8_t red = 0;
        std::uint8_t green = 0;
        std::uint8_t blue = 0;
        std::uint8_t alpha = 0;
        friend bool operator==(const Pixel&, const Pixel&) = default;
    };

    // Refused beyond this many pixels a side, so that a small file cannot claim gigabytes.
    static constexpr std::uint32_t maximumPixelSide = 4096;

    // The image images/<name>@2x.png of the main bundle at scale 2, else images/<name>.png;
    // null when neither loads. Loaded images are kept and shared.
    static std::shared_ptr<Image> named(const std::string& name);
    static std::shared_ptr<Image> named(const std::string& name, const foundation::Bundle& bundle);
    // A PNG file; a name ending in "@2x" or "@3x" gives that scale, any other scale 1.
    static std::shared_ptr<Image> fromFile(const std::filesystem::path& path);

    coregraphics::Size size() const;
    double scale() const { return scale_; }
    std::uint32_t pixelWidth() const { return pixelWidth_; }
    std::uint32_t pixelHeight() const { return pixelHeight_; }
    // Rows top to bottom, four bytes a pixel in the order of Pixel.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // The pixel at column x, row y counted from the top left; std::out_of_range outside.
    Pixel pixelAt(std::uint32_t x, std::uint32_t y) const;

  private:
    Image(std::uint32_t pixelWidth, std::uint32_t pixelHeight, double scale,
          std::vector<std::uint8_t> pixels);

    std::uint32_t pixelWidth_;
    std::uint32_t pixelHeight_;
    double scale_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace uikit
