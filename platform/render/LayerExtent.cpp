/*
 * Works out, bottom up, the rectangle a layer tree covers at one moment in its superlayer's
 * coordinates. Each layer's frame is joined with its visible sublayers' extents, moved into its
 * space and cut when it masks; the result is then grown by its shadow and scaled. layerExtent and
 * unscaledLayerExtent call each other once per tree level.
 */
#include "render/LayerExtent.h"

#include "quartzcore/Layer.h"

namespace render {

using coregraphics::Rect;

std::optional<Rect> sublayerAreaInSuperlayer(const PresentationValues& superlayer,
                                             const Rect& area) {
    // Example: frame origin (10, 20) with bounds origin (5, 0) moves an area at (0, 0) to (5, 20).
    Rect shifted(area.x() + superlayer.frame.x() - superlayer.bounds.x(),
                 area.y() + superlayer.frame.y() - superlayer.bounds.y(), area.width(),
                 area.height());
    if (!superlayer.masksToBounds) {
        return shifted;
    }
    Rect cut = intersectionRect(shifted, superlayer.frame);
    // A sublayer wholly outside a masking superlayer adds nothing.
    if (cut.width() <= 0 || cut.height() <= 0) {
        return std::nullopt;
    }
    return cut;
}

Rect withShadow(const PresentationValues& layer, const Rect& content) {
    if (!layer.hasShadow()) {
        return content;
    }
    const coregraphics::CGFloat spread = layer.shadowSpread();
    // The shadow is the content moved by the offset and grown by the spread on every side.
    Rect shadow(content.x() + layer.shadowOffset.width - spread,
                content.y() + layer.shadowOffset.height - spread, content.width() + 2 * spread,
                content.height() + 2 * spread);
    return unionRect(content, shadow);
}

std::optional<Rect> layerExtent(const quartzcore::Layer& layer, double mediaTime) {
    const PresentationValues values = presentationValues(layer, mediaTime);
    if (values.invisible()) {
        return std::nullopt;
    }
    return values.scaled(unscaledLayerExtent(layer, values, mediaTime));
}

Rect unscaledLayerExtent(const quartzcore::Layer& layer, const PresentationValues& values,
                         double mediaTime) {
    Rect area = values.frame;
    for (const auto& sublayer : layer.sublayers()) {
        if (auto sub = layerExtent(*sublayer, mediaTime)) {
            if (auto shown = sublayerAreaInSuperlayer(values, *sub)) {
                area = unionRect(area, *shown);
            }
        }
    }
    return withShadow(values, area);
}

}  // namespace render
