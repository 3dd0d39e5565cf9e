#pragma once

#include "coregraphics/Geometry.h"

namespace uikit {

// The device's screen: 390 by 844 points at scale 2 (images come in @2x files).
class Screen {
  public:
    static const Screen& main();

    coregraphics::Rect bounds() const { return coregraphics::Rect(0, 0, 390, 844); }
    coregraphics::CGFloat scale() const { return 2; }
    // The strip along the top that the status bar takes.
    static constexpr coregraphics::CGFloat statusBarHeight = 47;
};

}  // namespace uikit
