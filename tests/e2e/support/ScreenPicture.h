#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "coregraphics/Geometry.h"
#include "uikit/views/Image.h"

namespace e2e {

// A snapshot of the app's window read back from its PNG and probed in window points, so a
// road can tell what the person saw where the tree says nothing (a control drawn with
// layers alone, such as a slider's thumb).
class ScreenPicture {
  public:
    // `windowWidth` in points gives the picture's scale. Throws when the file is no PNG.
    ScreenPicture(const std::filesystem::path& png, coregraphics::CGFloat windowWidth);

    // The smallest rect holding every near-white pixel in the area; none when none is.
    std::optional<coregraphics::Rect> whiteBounds(const coregraphics::Rect& area) const;
    // The pixel under the point.
    uikit::Image::Pixel pixelAt(coregraphics::Point point) const;

  private:
    std::shared_ptr<uikit::Image> image_;
    coregraphics::CGFloat scale_;
};

}  // namespace e2e
