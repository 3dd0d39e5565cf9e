#pragma once

#include "coregraphics/Geometry.h"
#include "uikit/views/Color.h"
#include "uikit/views/View.h"

// Adds two hairline layers filled with the colour to the view's layer: one along the top
// edge, then one along the bottom edge, each as wide as the view and `thickness` high. Their
// frames come from the view's frame at the time of the call and never follow a later change
// of its size. Each call adds two more.
void addTopAndBottomBorder(uikit::View& view, const uikit::Color& color,
                           coregraphics::CGFloat thickness);
