/*
 * Maps eight styling properties of a view onto its layer. Each getter reads the layer's current
 * value and each setter writes it, with colours converted between the view's optional colour and
 * the layer's. registerViewStyling attaches the getter and setter pairs to the "UIView" class by
 * key. Nothing is cached in between, so a key reads back whatever the layer holds at that moment.
 */
#include "shared_ui/ViewStyling.h"

#include "foundation/objects/ClassBuilder.h"
#include "foundation/objects/ClassRegistry.h"

using coregraphics::CGFloat;
using uikit::Color;
using uikit::View;

namespace {

// An absent colour stays absent; a present one is wrapped as a new view colour built from the
// layer's.
std::optional<Color> toColor(const std::optional<coregraphics::Color>& color) {
    return color ? std::optional(Color(*color)) : std::nullopt;
}

// The reverse of toColor: the view colour's layer form, or none.
std::optional<coregraphics::Color> toLayerColor(const std::optional<Color>& color) {
    return color ? std::optional(color->cgColor()) : std::nullopt;
}

}  // namespace

CGFloat cornerRadius(const View& view) {
    return view.layer()->cornerRadius();
}

void setCornerRadius(View& view, CGFloat radius) {
    view.layer()->setCornerRadius(radius);
    view.layer()->setMasksToBounds(true);
}

bool shadow(const View& view) {
    // So setShadowOpacity(view, 0.5) alone makes this true even with no shadow colour, and a
    // negative opacity reads as off.
    return view.layer()->shadowOpacity() > 0;
}

void setShadow(View& view, bool on) {
    const auto& layer = view.layer();
    if (on) {
        layer->setShadowColor(Color::black().cgColor());
        layer->setShadowOffset({0, 1});
        layer->setShadowOpacity(0.2f);
        layer->setShadowRadius(1);
    } else {
        layer->setShadowColor(std::nullopt);
        layer->setShadowOffset({0, 0});
        layer->setShadowOpacity(0);
        layer->setShadowRadius(0);
    }
}

std::optional<Color> shadowColor(const View& view) {
    return toColor(view.layer()->shadowColor());
}

void setShadowColor(View& view, const std::optional<Color>& color) {
    view.layer()->setShadowColor(toLayerColor(color));
}

std::optional<Color> borderColor(const View& view) {
    return toColor(view.layer()->borderColor());
}

void setBorderColor(View& view, const std::optional<Color>& color) {
    view.layer()->setBorderColor(toLayerColor(color));
}

float shadowOpacity(const View& view) {
    return view.layer()->shadowOpacity();
}

void setShadowOpacity(View& view, float opacity) {
    view.layer()->setShadowOpacity(opacity);
}

coregraphics::Size shadowOffset(const View& view) {
    return view.layer()->shadowOffset();
}

void setShadowOffset(View& view, const coregraphics::Size& offset) {
    view.layer()->setShadowOffset(offset);
}

CGFloat shadowRadius(const View& view) {
    return view.layer()->shadowRadius();
}

void setShadowRadius(View& view, CGFloat radius) {
    view.layer()->setShadowRadius(radius);
}

CGFloat borderWidth(const View& view) {
    return view.layer()->borderWidth();
}

void setBorderWidth(View& view, CGFloat width) {
    view.layer()->setBorderWidth(width);
}

void registerViewStyling() {
    // Each property pairs a setter with the getter for the same layer value. The builder names
    // "UIResponder" as the superclass of "UIView", and extendClass adds the pairs to that class.
    foundation::ClassRegistry::shared().extendClass(
        foundation::ClassBuilder<View>("UIView", "UIResponder")
            .property("cornerRadius", setCornerRadius, cornerRadius)
            .property("shadow", setShadow, shadow)
            .property("shadowColor", setShadowColor, shadowColor)
            .property("shadowOpacity", setShadowOpacity, shadowOpacity)
            .property("shadowOffset", setShadowOffset, shadowOffset)
            .property("shadowRadius", setShadowRadius, shadowRadius)
            .property("borderWidth", setBorderWidth, borderWidth)
            .property("borderColor", setBorderColor, borderColor)
            .build());
}
