#pragma once

#include <memory>

#include "coregraphics/Geometry.h"
#include "uikit/constraints/LayoutAttribute.h"
#include "uikit/constraints/LayoutConstraint.h"

namespace uikit {

class LayoutItem;

// One attribute of one item (a view), from which constraints are made:
//
//     label->leadingAnchor().constraintEqualTo(icon->trailingAnchor(), 8)->setActive(true);
//
// AnchorType is the concrete anchor class (LayoutXAxisAnchor, LayoutYAxisAnchor,
// LayoutDimension): an anchor relates only to anchors of its own type, so relating a
// horizontal anchor to a vertical one does not compile. Constraints are made inactive;
// LayoutConstraint::create says which pairings it refuses at run time (leading to left).
template <class AnchorType>
class LayoutAnchor {
  public:
    using CGFloat = coregraphics::CGFloat;

    std::shared_ptr<LayoutItem> item() const { return item_.lock(); }
    LayoutAttribute attribute() const { return attribute_; }

    std::shared_ptr<LayoutConstraint> constraintEqualTo(const AnchorType& anchor,
                                                        CGFloat constant = 0) const {
        return make(LayoutRelation::equal, anchor, 1, constant);
    }
    std::shared_ptr<LayoutConstraint> constraintGreaterThanOrEqualTo(const AnchorType& anchor,
                                                                     CGFloat constant = 0) const {
        return make(LayoutRelation::greaterThanOrEqual, anchor, 1, constant);
    }
    std::shared_ptr<LayoutConstraint> constraintLessThanOrEqualTo(const AnchorType& anchor,
                                                                  CGFloat constant = 0) const {
        return make(LayoutRelation::lessThanOrEqual, anchor, 1, constant);
    }

  protected:
    LayoutAnchor(std::weak_ptr<LayoutItem> item, LayoutAttribute attribute)
        : item_(std::move(item)), attribute_(attribute) {}

    std::shared_ptr<LayoutConstraint> make(LayoutRelation relation, const AnchorType& anchor,
                                           CGFloat multiplier, CGFloat constant) const {
        return LayoutConstraint::create(item(), attribute_, relation, anchor.item(),
                                        anchor.attribute(), multiplier, constant);
    }

  private:
    std::weak_ptr<LayoutItem> item_;
    LayoutAttribute attribute_;
};

}  // namespace uikit
