/*
 * Loads a snapshot PNG and keeps the ratio of its pixel width to the window's width in points.
 * Both probes multiply a point by that ratio to reach a pixel.
 */
#include "e2e/support/ScreenPicture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace e2e {

namespace {

constexpr int nearWhite = 235;

}  // namespace

ScreenPicture::ScreenPicture(const std::filesystem::path& png, coregraphics::CGFloat windowWidth)
    : image_(uikit::Image::fromFile(png)) {
    // Checked before the division, so scale_ never comes from a zero or negative width.
    if (!image_ || windowWidth <= 0) {
        throw std::runtime_error("no picture in " + png.string());
    }
    // For example, 780 pixels over 390 points gives 2.
    scale_ = image_->pixelWidth() / windowWidth;
}

std::optional<coregraphics::Rect> ScreenPicture::whiteBounds(const coregraphics::Rect& area) const {
    const auto pixels = [this](coregraphics::CGFloat points, std::uint32_t limit) {
        return static_cast<std::uint32_t>(
            std::clamp(std::lround(points * scale_), 0L, static_cast<long>(limit)));
    };
    const std::uint32_t left = pixels(area.x(), image_->pixelWidth());
    const std::uint32_t right = pixels(area.maxX(), image_->pixelWidth());
    const std::uint32_t top = pixels(area.y(), image_->pixelHeight());
    const std::uint32_t bottom = pixels(area.maxY(), image_->pixelHeight());
    std::optional<coregraphics::Rect> found;
    for (std::uint32_t y = top; y < bottom; ++y) {
        for (std::uint32_t x = left; x < right; ++x) {
            const auto pixel = image_->pixelAt(x, y);
            // All four channels must reach 235, alpha too, so a transparent light pixel does not
            // count.
            if (pixel.red < nearWhite || pixel.green < nearWhite || pixel.blue < nearWhite ||
                pixel.alpha < nearWhite) {
                continue;
            }
            // Each pixel maps back to a square of 1/scale points (half a point at scale 2) and
            // widens the running bound.
            const coregraphics::Rect dot(x / scale_, y / scale_, 1 / scale_, 1 / scale_);
            found = found ? coregraphics::unionRect(*found, dot) : dot;
        }
    }
    return found;
}

uikit::Image::Pixel ScreenPicture::pixelAt(coregraphics::Point point) const {
    // Floored, then clamped to the last pixel, so a point off the picture reads the nearest edge
    // pixel.
    const auto column = static_cast<std::uint32_t>(std::clamp(
        std::floor(point.x * scale_), 0.0, static_cast<double>(image_->pixelWidth() - 1)));
    const auto row = static_cast<std::uint32_t>(std::clamp(
        std::floor(point.y * scale_), 0.0, static_cast<double>(image_->pixelHeight() - 1)));
    return image_->pixelAt(column, row);
}

}  // namespace e2e
