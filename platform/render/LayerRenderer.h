#pragma once

#include <optional>
#include <vector>

#include "coregraphics/Bitmap.h"
#include "coregraphics/Geometry.h"

namespace quartzcore {
class Layer;
}

namespace render {

// Keeps the picture of one layer tree (a window's) and brings it up to date frame by frame.
// A frame redraws only the union of the areas that changed since the previous one: the old
// and new areas of every layer that changed (with its sublayers and shadow) and the areas of
// layers taken out of the tree; drawing is clipped to them, and layers outside them are not
// visited. The root's frame origin is the picture's top left. While a layer animates, each
// frame redraws the areas it covered in the previous frame and covers now.
class LayerRenderer {
  public:
    using CGFloat = coregraphics::CGFloat;
    using Rect = coregraphics::Rect;

    // A picture of `size` points at `scale` pixels a point.
    LayerRenderer(coregraphics::Size size, CGFloat scale);

    // Draws the tree as it shows at `mediaTime` (seconds), where it changed. Returns the areas
    // redrawn, in points; none when nothing changed. The first frame draws everything.
    std::vector<Rect> renderFrame(quartzcore::Layer& root, double mediaTime);

    const coregraphics::Bitmap& bitmap() const { return bitmap_; }

    // The whole tree, drawn once into a new bitmap the size of the root's bounds. Leaves the
    // tree's record of changes alone.
    static coregraphics::Bitmap snapshot(quartzcore::Layer& root, CGFloat scale,
                                         double mediaTime = 0);
    // The whole tree drawn over what the bitmap holds, the root's frame origin at its top left.
    static void drawOver(coregraphics::Bitmap& bitmap, quartzcore::Layer& root,
                         double mediaTime = 0);

  private:
    // Clears the areas and draws the tree there.
    void draw(quartzcore::Layer& root, double mediaTime, const std::vector<Rect>& redrawn);

    coregraphics::Bitmap bitmap_;
    bool drawnOnce_ = false;
};

}  // namespace render
