#pragma once

#include "coregraphics/Bitmap.h"
#include "uikit/views/View.h"

namespace uikit {

// A picture of a view with its subviews, the view's bounds filling it, at the screen's scale
// unless told otherwise. Lays the view out first, as the screen would before showing it. A
// window's picture has the status bar over it, as the screen shows it.
coregraphics::Bitmap snapshotView(View& view);
coregraphics::Bitmap snapshotView(View& view, coregraphics::CGFloat scale);

}  // namespace uikit
