#include "render/PresentationValues.h"

#include "quartzcore/Layer.h"

namespace render {

coregraphics::CGFloat PresentationValues::shadowSpread() const {
    // The blur is a Gaussian of deviation radius / 2, made of three box passes: it fades out
    // within three deviations. One point more covers the rounding to pixels.
    return hasShadow() ? 1.5 * shadowRadius + 1 : 0;
}

PresentationValues presentationValues(const quartzcore::Layer& layer, double /*mediaTime*/) {
    PresentationValues v;
    v.frame = layer.frame();
    v.bounds = layer.bounds();
    v.backgroundColor = layer.backgroundColor();
    v.cornerRadius = layer.cornerRadius();
    v.masksToBounds = layer.masksToBounds();
    v.borderColor = layer.borderColor();
    v.borderWidth = layer.borderWidth();
    v.shadowColor = layer.shadowColor();
    v.shadowOffset = layer.shadowOffset();
    v.shadowOpacity = layer.shadowOpacity();
    v.shadowRadius = layer.shadowRadius();
    v.opacity = layer.opacity();
    v.hidden = layer.isHidden();
    v.contentsGravity = layer.contentsGravity();
    return v;
}

}  // namespace render
