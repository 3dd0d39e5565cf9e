#pragma once

#include <optional>

#include "coregraphics/Geometry.h"
#include "render/PresentationValues.h"

namespace quartzcore {
class Layer;
}

namespace render {

// The area a sublayer covers, in its superlayer's coordinates, given by the area it covers in
// its own superlayer's bounds coordinates: shifted by the superlayer's frame and bounds origin
// and, when the superlayer masks to its bounds, cut to its frame.
std::optional<coregraphics::Rect> sublayerAreaInSuperlayer(const PresentationValues& superlayer,
                                                           const coregraphics::Rect& area);

// The layer's own area with its sublayers' (`contentArea`, in the superlayer's coordinates)
// grown by its shadow: a blurred, offset copy of all of it.
coregraphics::Rect withShadow(const PresentationValues& layer, const coregraphics::Rect& content);

// Everything the layer and its sublayers draw at `mediaTime`, in the superlayer's coordinates;
// none when nothing of it shows.
std::optional<coregraphics::Rect> layerExtent(const quartzcore::Layer& layer, double mediaTime);
// The same before the layer's own scale (its sublayers' are applied), for a visible layer
// showing `values`.
coregraphics::Rect unscaledLayerExtent(const quartzcore::Layer& layer,
                                       const PresentationValues& values, double mediaTime);

}  // namespace render
