#pragma once

#include <cairo.h>

#include "coregraphics/Geometry.h"
#include "render/PresentationValues.h"

namespace quartzcore {
class Layer;
}

namespace render {

// Draws a layer tree as it shows at one moment into a Cairo context whose user space is
// points, in the order the layers compose: for each layer its shadow, background, gradient,
// contents bitmap, its own drawing, its sublayers in order (clipped when it masks to its
// bounds) and its border. A layer with a shadow, or with sublayers and some transparency, is
// drawn offscreen first: its shadow is a blurred copy of that picture, and its opacity applies
// to the picture as a whole. Layers outside `visibleArea` (in the root's coordinates) are
// skipped.
class LayerPainter {
  public:
    using CGFloat = coregraphics::CGFloat;
    using Point = coregraphics::Point;
    using Rect = coregraphics::Rect;

    LayerPainter(CGFloat scale, double mediaTime, const Rect& visibleArea);

    // Draws the tree with the root's frame origin at the user-space origin.
    void paintRoot(cairo_t* cr, quartzcore::Layer& root) const;

  private:
    // `spaceOrigin` is where the origin of the current user space (the superlayer's bounds
    // coordinates) lies in the root's coordinates.
    void paintLayer(cairo_t* cr, quartzcore::Layer& layer, Point spaceOrigin) const;
    // The layer as though its scale were 1 (the caller has scaled the user space).
    void paintUnscaled(cairo_t* cr, quartzcore::Layer& layer, const PresentationValues& values,
                       Point spaceOrigin) const;
    void paintOffscreen(cairo_t* cr, quartzcore::Layer& layer, const PresentationValues& values,
                        Point spaceOrigin) const;
    // The layer without its shadow and opacity, its frame's origin at the user-space origin.
    void paintContent(cairo_t* cr, quartzcore::Layer& layer, const PresentationValues& values,
                      Point frameOrigin) const;
    void paintGradient(cairo_t* cr, const quartzcore::Layer& layer,
                       const PresentationValues& values) const;
    void paintContents(cairo_t* cr, const quartzcore::Layer& layer,
                       const PresentationValues& values) const;

    CGFloat scale_;
    double mediaTime_;
    Rect visibleArea_;
};

}  // namespace render
