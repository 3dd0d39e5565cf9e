/*
 * Declares the width and height anchors. They add two kinds of relation to the shared anchor
 * methods: a relation to another dimension with a multiplier, and a relation to a bare constant.
 * The scaled relations go through the base class's make, and the constant relations call
 * LayoutConstraint::create directly.
 */
#pragma once

#include "uikit/constraints/LayoutAnchor.h"

namespace uikit {

// A width or a height (View makes them). Dimensions relate to constants, and to other
// dimensions of either axis with a multiplier:
//
//     photo->heightAnchor().constraintEqualTo(photo->widthAnchor(), {.multiplier = 0.75});
class LayoutDimension : public LayoutAnchor<LayoutDimension> {
  public:
    // These are the arguments of the scaled relations. The engine solves such a constraint as
    // first = second × multiplier + constant, so the defaults of 1 and 0 make it a plain match of
    // the two dimensions.
    struct Scale {
        CGFloat multiplier = 1;
        CGFloat constant = 0;
    };

    LayoutDimension(std::weak_ptr<LayoutItem> item, LayoutAttribute attribute)
        : LayoutAnchor(std::move(item), attribute) {}

    using LayoutAnchor::constraintEqualTo;
    using LayoutAnchor::constraintGreaterThanOrEqualTo;
    using LayoutAnchor::constraintLessThanOrEqualTo;

    // These overloads add a Scale to the base overloads kept visible above. For example, with
    // {.multiplier = 0.75} and a width of 200, the height solves to 150.
    std::shared_ptr<LayoutConstraint> constraintEqualTo(const LayoutDimension& anchor,
                                                        Scale scale) const {
        return make(LayoutRelation::equal, anchor, scale.multiplier, scale.constant);
    }
    std::shared_ptr<LayoutConstraint> constraintGreaterThanOrEqualTo(const LayoutDimension& anchor,
                                                                     Scale scale) const {
        return make(LayoutRelation::greaterThanOrEqual, anchor, scale.multiplier, scale.constant);
    }
    std::shared_ptr<LayoutConstraint> constraintLessThanOrEqualTo(const LayoutDimension& anchor,
                                                                  Scale scale) const {
        return make(LayoutRelation::lessThanOrEqual, anchor, scale.multiplier, scale.constant);
    }

    std::shared_ptr<LayoutConstraint> constraintEqualToConstant(CGFloat constant) const {
        return makeConstant(LayoutRelation::equal, constant);
    }
    std::shared_ptr<LayoutConstraint> constraintGreaterThanOrEqualToConstant(
        CGFloat constant) const {
        return makeConstant(LayoutRelation::greaterThanOrEqual, constant);
    }
    std::shared_ptr<LayoutConstraint> constraintLessThanOrEqualToConstant(CGFloat constant) const {
        return makeConstant(LayoutRelation::lessThanOrEqual, constant);
    }

  private:
    // There is no second item and the second attribute is notAnAttribute, so the engine treats the
    // constraint as unpaired. The attribute is then compared with the constant alone, and the
    // multiplier has no term to scale.
    std::shared_ptr<LayoutConstraint> makeConstant(LayoutRelation relation,
                                                   CGFloat constant) const {
        return LayoutConstraint::create(item(), attribute(), relation, nullptr,
                                        LayoutAttribute::notAnAttribute, 1, constant);
    }
};

}  // namespace uikit
