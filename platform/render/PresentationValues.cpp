/*
 * Works out what a layer shows at a media time and offers two geometry helpers for drawing it.
 * presentationValues copies the model values straight when the layer has no animations. Otherwise
 * it asks the layer for each animated key's value at that time, passing the model value, and
 * rebuilds the frame from the shown position, anchor and bounds. scaled places an area about the
 * position, and shadowSpread gives how far a blurred shadow reaches.
 */
#include "render/PresentationValues.h"

#include "quartzcore/Layer.h"

namespace render {

// For a shown shadow of radius 4 the spread is 1.5 × 4 + 1 = 7 points; with no shadow it is 0, so
// callers add no margin.
coregraphics::CGFloat PresentationValues::shadowSpread() const {
    // The blur is a Gaussian of deviation radius / 2, made of three box passes: it fades out
    // within three deviations. One point more covers the rounding to pixels.
    return hasShadow() ? 1.5 * shadowRadius + 1 : 0;
}

coregraphics::Rect PresentationValues::scaled(const coregraphics::Rect& area) const {
    // At scale 1 the area is returned exactly, with no floating-point work.
    if (scale == 1) {
        return area;
    }
    // Each point moves toward or away from the position by the scale. With position (100, 100),
    // area x 60, width 40 and scale 0.5, x becomes 100 + (60 − 100) × 0.5 = 80 and the width
    // becomes 20.
    return coregraphics::Rect(position.x + (area.x() - position.x) * scale,
                              position.y + (area.y() - position.y) * scale, area.width() * scale,
                              area.height() * scale);
}

PresentationValues presentationValues(const quartzcore::Layer& layer, double mediaTime) {
    PresentationValues v;
    // These four are read from the model whether or not animations run; they are not asked for by
    // key.
    v.masksToBounds = layer.masksToBounds();
    v.maskedCorners = layer.maskedCorners();
    v.hidden = layer.isHidden();
    v.contentsGravity = layer.contentsGravity();
    // With no animations the model frame is used as it stands.
    if (layer.animations().empty()) {
        v.frame = layer.frame();
        v.position = layer.position();
        v.scale = layer.transformScale();
        v.bounds = layer.bounds();
        v.backgroundColor = layer.backgroundColor();
        v.cornerRadius = layer.cornerRadius();
        v.borderColor = layer.borderColor();
        v.borderWidth = layer.borderWidth();
        v.shadowColor = layer.shadowColor();
        v.shadowOffset = layer.shadowOffset();
        v.shadowOpacity = layer.shadowOpacity();
        v.shadowRadius = layer.shadowRadius();
        v.opacity = layer.opacity();
        return v;
    }
    // The generic lambda forwards the key, the model value and the media time. The type of the
    // model argument is the type it is called with.
    const auto shown = [&](std::string_view key, const auto& model) {
        return layer.presentationValue(key, model, mediaTime);
    };
    // Kept in a local because the frame below is derived from it.
    const coregraphics::Point position = shown("position", layer.position());
    v.position = position;
    v.scale = shown("transform.scale", layer.transformScale());
    const coregraphics::Point anchor = layer.anchorPoint();
    v.bounds = shown("bounds", layer.bounds());
    // The model frame would lag behind the animated values, so the frame is rebuilt. With position
    // (50, 50), anchor (0.5, 0.5) and bounds 100 × 40, the origin is (50 − 50, 50 − 20) = (0, 30).
    v.frame = coregraphics::Rect(position.x - anchor.x * v.bounds.width(),
                                 position.y - anchor.y * v.bounds.height(), v.bounds.width(),
                                 v.bounds.height());
    v.backgroundColor = shown("backgroundColor", layer.backgroundColor());
    v.cornerRadius = shown("cornerRadius", layer.cornerRadius());
    v.borderColor = shown("borderColor", layer.borderColor());
    v.borderWidth = shown("borderWidth", layer.borderWidth());
    v.shadowColor = shown("shadowColor", layer.shadowColor());
    v.shadowOffset = shown("shadowOffset", layer.shadowOffset());
    // The model is passed as a double, so the lambda is called with a double for the opacities.
    v.shadowOpacity = shown("shadowOpacity", double{layer.shadowOpacity()});
    v.shadowRadius = shown("shadowRadius", layer.shadowRadius());
    v.opacity = shown("opacity", double{layer.opacity()});
    return v;
}

}  // namespace render
