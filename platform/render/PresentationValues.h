#pragma once

#include <optional>
#include <vector>

#include "coregraphics/Color.h"
#include "coregraphics/Geometry.h"
#include "coregraphics/RectCorners.h"
#include "quartzcore/ContentsGravity.h"

namespace quartzcore {
class Layer;
}

namespace render {

// The values a layer shows at a moment: what the renderer draws. A layer's implicit animations
// move these from their old values to the model values over their time (eased); outside it a
// layer shows its model values. Everything the renderer draws reads a layer through here.
struct PresentationValues {
    coregraphics::Rect frame;      // in the superlayer's coordinates, unscaled
    coregraphics::Point position;  // the anchor point's place: what the scale is about
    coregraphics::Rect bounds;     // its origin shifts the sublayers (scrolling)
    std::optional<coregraphics::Color> backgroundColor;
    coregraphics::CGFloat cornerRadius = 0;
    coregraphics::RectCorners maskedCorners = coregraphics::RectCorners::all;
    bool masksToBounds = false;
    std::optional<coregraphics::Color> borderColor;
    coregraphics::CGFloat borderWidth = 0;
    std::optional<coregraphics::Color> shadowColor;
    coregraphics::Size shadowOffset;
    double shadowOpacity = 0;
    coregraphics::CGFloat shadowRadius = 0;
    double opacity = 1;
    double scale = 1;
    bool hidden = false;
    quartzcore::ContentsGravity contentsGravity = quartzcore::ContentsGravity::resize;

    // Nothing of the layer or its sublayers shows.
    bool invisible() const { return hidden || opacity <= 0 || scale <= 0; }
    bool hasShadow() const { return shadowOpacity > 0 && shadowColor && shadowColor->alpha > 0; }
    // How far the blurred shadow reaches beyond the shape it is cast from.
    coregraphics::CGFloat shadowSpread() const;
    // An area of the superlayer's coordinates that the layer draws, as the scale moves it.
    coregraphics::Rect scaled(const coregraphics::Rect& area) const;
};

// The values the layer shows at `mediaTime` (seconds on the renderer's clock).
PresentationValues presentationValues(const quartzcore::Layer& layer, double mediaTime);

}  // namespace render
