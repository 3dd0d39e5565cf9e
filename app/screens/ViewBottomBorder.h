#pragma once

#include <optional>
#include <string>

#include "uikit/views/Color.h"
#include "uikit/views/View.h"

// A one-point underline along a view's bottom edge, used to mark the selected tab of the map
// screen. A view tracks at most one underline: its layer is found again by the name that is
// attached to the view.

// Replaces the view's underline with a new layer filled with the colour, on top of the view's
// other sublayers. Its frame comes from the view's bounds at the time of the call and does not
// follow a later change of size.
void addBottomBorder(uikit::View& view, const uikit::Color& color);

// Takes the view's underline layer out, when the view still holds it, and forgets its name.
// A view without an underline name is left as it is.
void removeBottomBorder(uikit::View& view);

// The name of the view's current underline layer (the text of a fresh UUID), if any. Setting
// none detaches the name.
std::optional<std::string> bottomBorderLayerName(const uikit::View& view);
void setBottomBorderLayerName(uikit::View& view, const std::optional<std::string>& name);
