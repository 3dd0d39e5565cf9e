#pragma once

#include <optional>

#include "coregraphics/Geometry.h"
#include "uikit/views/Color.h"
#include "uikit/views/View.h"

// Styling that every view carries, stored in the view's layer and never in the view, so the
// layer stays the one record of it. Storyboards reach the eight properties by key
// ("cornerRadius", "shadow", "shadowColor", "shadowOpacity", "shadowOffset", "shadowRadius",
// "borderWidth", "borderColor") once registerViewStyling() has added them to "UIView".

coregraphics::CGFloat cornerRadius(const uikit::View& view);
// Also turns clipping to the bounds on, for every radius, 0 included; the styling never turns
// it off again. Clipping hides a shadow drawn outside the bounds too.
void setCornerRadius(uikit::View& view, coregraphics::CGFloat radius);

// Whether the layer's shadow shows: only its opacity counts, not its colour, offset or radius.
bool shadow(const uikit::View& view);
// On: black, offset (0, 1), opacity 0.2, radius 1. Off: no colour, offset (0, 0), opacity 0,
// radius 0.
void setShadow(uikit::View& view, bool on);

// The colours read back as new colours built from the layer's; none when the layer has none,
// and setting none clears the layer's colour.
std::optional<uikit::Color> shadowColor(const uikit::View& view);
void setShadowColor(uikit::View& view, const std::optional<uikit::Color>& color);
std::optional<uikit::Color> borderColor(const uikit::View& view);
void setBorderColor(uikit::View& view, const std::optional<uikit::Color>& color);

float shadowOpacity(const uikit::View& view);
void setShadowOpacity(uikit::View& view, float opacity);
coregraphics::Size shadowOffset(const uikit::View& view);
void setShadowOffset(uikit::View& view, const coregraphics::Size& offset);
coregraphics::CGFloat shadowRadius(const uikit::View& view);
void setShadowRadius(uikit::View& view, coregraphics::CGFloat radius);
coregraphics::CGFloat borderWidth(const uikit::View& view);
void setBorderWidth(uikit::View& view, coregraphics::CGFloat width);

// Adds the eight keys to the registered "UIView" class (numbers, a flag for "shadow", a size
// for "shadowOffset", colours or none for the colours). Run after the platform's classes are
// registered.
void registerViewStyling();
