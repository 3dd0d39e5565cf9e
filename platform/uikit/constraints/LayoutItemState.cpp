/*
 * Defines the handle's constructor and destructor where LayoutEngine is a complete type, as its
 * unique_ptr needs.
 */
#include "uikit/constraints/LayoutItemState.h"

#include "uikit/constraints/LayoutConstraint.h"
#include "uikit/constraints/LayoutEngine.h"

namespace uikit {

LayoutItemState::LayoutItemState() = default;
LayoutItemState::~LayoutItemState() = default;

}  // namespace uikit
