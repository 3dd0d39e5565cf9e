#pragma once

#include "uikit/constraints/LayoutAnchor.h"

namespace uikit {

// A vertical location: top, bottom or centre Y (View makes them).
class LayoutYAxisAnchor : public LayoutAnchor<LayoutYAxisAnchor> {
  public:
    LayoutYAxisAnchor(std::weak_ptr<LayoutItem> item, LayoutAttribute attribute)
        : LayoutAnchor(std::move(item), attribute) {}
};

}  // namespace uikit
