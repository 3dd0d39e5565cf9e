/*
 * Wraps a Cairo ARGB32 image surface with a device scale, so drawing in points lands on pixels.
 * fromRGBA fills it from straight RGBA, and pixelAt reads it back and undoes premultiplication.
 * Moves hand the surface to the new owner, so only one destructor frees it.
 */
#include "coregraphics/Bitmap.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace coregraphics {

Bitmap::Bitmap(int pixelWidth, int pixelHeight, CGFloat scale)
    : width_(std::max(pixelWidth, 1)),
      height_(std::max(pixelHeight, 1)),
      scale_(scale),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_)) {
    // At scale 2, a point at (1, 1) draws to pixel (2, 2).
    cairo_surface_set_device_scale(surface_, scale_, scale_);
}

Bitmap Bitmap::fromRGBA(const std::uint8_t* rgba, int pixelWidth, int pixelHeight, CGFloat scale) {
    Bitmap bitmap(pixelWidth, pixelHeight, scale);
    // Flushing before touching the data directly, and marking it dirty afterwards, keeps Cairo's
    // view of the pixels in step.
    cairo_surface_flush(bitmap.surface_);
    unsigned char* data = cairo_image_surface_get_data(bitmap.surface_);
    const int stride = cairo_image_surface_get_stride(bitmap.surface_);
    for (int y = 0; y < pixelHeight; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < pixelWidth; ++x) {
            const std::uint8_t* p = rgba + (static_cast<std::size_t>(y) * pixelWidth + x) * 4;
            const std::uint32_t a = p[3];
            // This rounds to the nearest value: colour 255 at alpha 128 gives (255*128+127)/255 =
            // 128.
            auto premultiply = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            // Alpha goes in the top byte, then red, green and blue, stored as one native 32-bit
            // word as ARGB32 expects.
            row[x] = (a << 24) | (premultiply(p[0]) << 16) | (premultiply(p[1]) << 8) |
                     premultiply(p[2]);
        }
    }
    cairo_surface_mark_dirty(bitmap.surface_);
    return bitmap;
}

Bitmap::Bitmap(Bitmap&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      scale_(other.scale_),
      surface_(std::exchange(other.surface_, nullptr)) {}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
    // Swapping gives other this bitmap's old surface, which other's destructor then frees.
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    std::swap(scale_, other.scale_);
    std::swap(surface_, other.surface_);
    return *this;
}

Bitmap::~Bitmap() {
    // A moved-from bitmap holds null and frees nothing.
    if (surface_ != nullptr) {
        cairo_surface_destroy(surface_);
    }
}

Color Bitmap::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return {0, 0, 0, 0};
    }
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    const std::uint32_t pixel =
        reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride)[x];
    const CGFloat alpha = static_cast<CGFloat>(pixel >> 24) / 255;
    if (alpha == 0) {
        return {0, 0, 0, 0};
    }
    auto channel = [&](int shift) {
        // This divides alpha back out and caps the result at 1 against rounding. For example, a
        // stored 128 with alpha 128/255 gives 1.0.
        return std::min(1.0, static_cast<CGFloat>((pixel >> shift) & 0xff) / 255 / alpha);
    };
    return {channel(16), channel(8), channel(0), alpha};
}

Color Bitmap::colorAtPoint(Point point) const {
    // floor picks the pixel that contains the point; at scale 2, x = 1.7 gives pixel 3.
    return pixelAt(static_cast<int>(std::floor(point.x * scale_)),
                   static_cast<int>(std::floor(point.y * scale_)));
}

bool Bitmap::writePNG(const std::filesystem::path& path) const {
    return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace coregraphics
