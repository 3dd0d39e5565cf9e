/*
 * Loads PNG files into 8-bit RGBA bytes through libpng's simplified API and takes the scale from
 * an "@2x" or "@3x" file name. A process-wide cache, guarded by a mutex, lets named lookups share
 * one Image per bundle folder and name. Decoding happens outside the lock, so two threads may
 * decode the same file, but the cache keeps only one result.
 */
#include "uikit/views/Image.h"

#include <png.h>

#include <map>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace uikit {

namespace {

// Held only for the lookup and the insert, never while a file is being decoded.
std::mutex cacheMutex;
// Keyed by bundle folder and name, so that a bundle pointed elsewhere finds its own images.
std::map<std::pair<std::filesystem::path, std::string>, std::shared_ptr<Image>> cache;

double scaleOfFileName(const std::filesystem::path& path) {
    auto stem = path.stem().string();
    if (stem.ends_with("@2x")) {
        return 2;
    }
    if (stem.ends_with("@3x")) {
        return 3;
    }
    return 1;
}

}  // namespace

Image::Image(std::uint32_t pixelWidth, std::uint32_t pixelHeight, double scale,
             std::vector<std::uint8_t> pixels)
    : pixelWidth_(pixelWidth),
      pixelHeight_(pixelHeight),
      scale_(scale),
      pixels_(std::move(pixels)) {}

std::shared_ptr<Image> Image::named(const std::string& name) {
    return named(name, *foundation::Bundle::main());
}

std::shared_ptr<Image> Image::named(const std::string& name, const foundation::Bundle& bundle) {
    auto key = std::make_pair(bundle.resourcePath(), name);
    {
        std::lock_guard lock(cacheMutex);
        if (auto found = cache.find(key); found != cache.end()) {
            return found->second;
        }
    }
    std::shared_ptr<Image> image;
    // A damaged @2x file still leaves the plain one to show.
    for (const auto& fileName : {name + "@2x", name}) {
        // A missing resource gives no path, and the loop moves on to the next name.
        if (auto path = bundle.pathForResource(fileName, "png", "images")) {
            if ((image = fromFile(*path))) {
                break;
            }
        }
    }
    if (!image) {
        return nullptr;
    }
    std::lock_guard lock(cacheMutex);
    // Another thread may have loaded it meanwhile; everyone shares the first one kept.
    return cache.try_emplace(key, image).first->second;
}

std::shared_ptr<Image> Image::fromFile(const std::filesystem::path& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    // Reads only the header here. Zero means the file could not be opened or is not a PNG.
    if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
        return nullptr;
    }
    // Checked before any pixel memory is allocated. The cap bounds a decode at 4096 × 4096 × 4
    // bytes, which is 64 MiB.
    if (png.width == 0 || png.height == 0 || png.width > maximumPixelSide ||
        png.height > maximumPixelSide) {
        png_image_free(&png);
        return nullptr;
    }
    // libpng converts any stored format (grey, palette, 16-bit) to 8-bit RGBA.
    png.format = PNG_FORMAT_RGBA;
    // For RGBA this is width × height × 4 bytes.
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(png));
    // A row stride of 0 asks for rows packed top to bottom with no padding, which pixelAt relies
    // on.
    if (png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr) == 0) {
        return nullptr;
    }
    // The constructor is private, so std::make_shared cannot reach it and the pointer is built
    // with new.
    return std::shared_ptr<Image>(
        new Image(png.width, png.height, scaleOfFileName(path), std::move(pixels)));
}

coregraphics::Size Image::size() const {
    // A 200 × 100 pixel file at @2x measures 100 × 50 points.
    return {pixelWidth_ / scale_, pixelHeight_ / scale_};
}

Image::Pixel Image::pixelAt(std::uint32_t x, std::uint32_t y) const {
    if (x >= pixelWidth_ || y >= pixelHeight_) {
        throw std::out_of_range("pixel outside the image");
    }
    // The row offset is widened to size_t before multiplying. Without that, y × width could
    // overflow 32 bits.
    const std::uint8_t* p = &pixels_[(std::size_t(y) * pixelWidth_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace uikit
