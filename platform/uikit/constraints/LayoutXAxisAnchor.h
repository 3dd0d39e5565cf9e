#pragma once

#include "uikit/constraints/LayoutAnchor.h"

namespace uikit {

// A horizontal location: leading, trailing, left, right or centre X (View makes them).
class LayoutXAxisAnchor : public LayoutAnchor<LayoutXAxisAnchor> {
  public:
    LayoutXAxisAnchor(std::weak_ptr<LayoutItem> item, LayoutAttribute attribute)
        : LayoutAnchor(std::move(item), attribute) {}
};

}  // namespace uikit
