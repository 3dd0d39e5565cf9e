#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "coregraphics/Geometry.h"
#include "foundation/objects/ClassInfo.h"
#include "foundation/objects/Object.h"
#include "uikit/constraints/LayoutAttribute.h"
#include "uikit/constraints/LayoutConstraintState.h"
#include "uikit/constraints/LayoutPriority.h"

namespace uikit {

class LayoutItem;

// A relation between attributes of two items' (views') alignment rects, or between one attribute
// and a constant:
//
//     firstItem.firstAttribute  relation  multiplier * secondItem.secondAttribute + constant
//
// A constraint is made inactive. Activating it installs it on the nearest common ancestor of
// its items, which owns it from then on, and the tree's layout (see LayoutEngine) follows it
// at the next layout pass; deactivating it, or taking one of its items out of the ancestor's
// tree, uninstalls it. Items are held weakly.
class LayoutConstraint : public foundation::Object {
  public:
    using CGFloat = coregraphics::CGFloat;

    // Throws std::invalid_argument for what the platform refuses: no first item; a location
    // (an edge or centre) related to a constant, to nothing or with multiplier 0; a location
    // related to a dimension or to the other axis; leading or trailing related to left or
    // right; a multiplier or constant that is not finite.
    static std::shared_ptr<LayoutConstraint> create(const std::shared_ptr<LayoutItem>& firstItem,
                                                    LayoutAttribute firstAttribute,
                                                    LayoutRelation relation,
                                                    const std::shared_ptr<LayoutItem>& secondItem,
                                                    LayoutAttribute secondAttribute,
                                                    CGFloat multiplier = 1, CGFloat constant = 0);

    std::shared_ptr<LayoutItem> firstItem() const { return firstItem_.lock(); }
    LayoutAttribute firstAttribute() const { return firstAttribute_; }
    LayoutRelation relation() const { return relation_; }
    std::shared_ptr<LayoutItem> secondItem() const { return secondItem_.lock(); }
    LayoutAttribute secondAttribute() const { return secondAttribute_; }
    CGFloat multiplier() const { return multiplier_; }

    // The constant may change at any time; an active constraint's layout follows it
    // incrementally. Throws std::invalid_argument when it is not finite.
    CGFloat constant() const { return constant_; }
    void setConstant(CGFloat constant);

    // 1...1000 (values outside are clamped); LayoutPriority::required by default. An active
    // constraint cannot change between required and optional: that throws std::logic_error,
    // as the platform refuses it.
    float priority() const { return priority_; }
    void setPriority(float priority);

    const std::string& identifier() const { return identifier_; }
    void setIdentifier(std::string identifier) { identifier_ = std::move(identifier); }

    bool isActive() const { return state_.active; }
    // Activating throws std::invalid_argument when the items have no common ancestor, or
    // when an item no longer exists.
    void setActive(bool active);
    static void activate(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints);
    // Takes a copy: the list may be a view's constraints(), which deactivation changes.
    static void deactivate(std::vector<std::shared_ptr<LayoutConstraint>> constraints);

    // As console messages show it:
    // "<NSLayoutConstraint:0x... UIView:0x....leading == UIView:0x....leading + 8   (active)>".
    std::string description() const;
    // How console messages name an item: "UIView:0x...".
    static std::string itemDescription(const LayoutItem& item);

    static foundation::ClassInfo describeClass();

    // The constraint's handle, which only the layout engine reads and writes.
    LayoutConstraintState& layoutState() { return state_; }

  private:
    LayoutConstraint() = default;

    std::weak_ptr<LayoutItem> firstItem_;
    std::weak_ptr<LayoutItem> secondItem_;
    LayoutAttribute firstAttribute_ = LayoutAttribute::notAnAttribute;
    LayoutAttribute secondAttribute_ = LayoutAttribute::notAnAttribute;
    LayoutRelation relation_ = LayoutRelation::equal;
    CGFloat multiplier_ = 1;
    CGFloat constant_ = 0;
    float priority_ = LayoutPriority::required;
    std::string identifier_;

    LayoutConstraintState state_;
};

}  // namespace uikit
