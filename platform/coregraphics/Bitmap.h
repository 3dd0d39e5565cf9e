#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "coregraphics/Color.h"
#include "coregraphics/Geometry.h"

typedef struct _cairo_surface cairo_surface_t;

namespace coregraphics {

// Pixels to draw into or from: 32-bit premultiplied ARGB in a Cairo image surface, with the
// scale that maps points to pixels. Moves but does not copy.
class Bitmap {
  public:
    // A transparent bitmap of the size in pixels; sides below 1 count as 1.
    Bitmap(int pixelWidth, int pixelHeight, CGFloat scale);
    // RGBA rows, top to bottom, colour not premultiplied (as decoded from PNG files).
    static Bitmap fromRGBA(const std::uint8_t* rgba, int pixelWidth, int pixelHeight,
                           CGFloat scale);
    Bitmap(Bitmap&& other) noexcept;
    Bitmap& operator=(Bitmap&& other) noexcept;
    ~Bitmap();

    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    CGFloat scale() const { return scale_; }
    Size size() const { return {width_ / scale_, height_ / scale_}; }

    // The colour of a pixel (un-premultiplied); transparent black outside the bitmap.
    Color pixelAt(int x, int y) const;
    // The colour under a point, in points from the top left.
    Color colorAtPoint(Point point) const;

    // Writes a PNG file; false when it cannot be written.
    bool writePNG(const std::filesystem::path& path) const;

    cairo_surface_t* surface() const { return surface_; }

  private:
    int width_;
    int height_;
    CGFloat scale_;
    cairo_surface_t* surface_;
};

// Something that can show as a layer's contents: an image's pixels.
class BitmapSource {
  public:
    virtual ~BitmapSource() = default;
    virtual const Bitmap& bitmap() const = 0;
};

}  // namespace coregraphics
