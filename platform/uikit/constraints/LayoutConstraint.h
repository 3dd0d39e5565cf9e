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
#include "uikit/constraints/LayoutPriority.h"
#include "uikit/constraints/solver/Constraint.h"

namespace uikit {

class LayoutEngine;
class View;

// A relation between attributes of two views' alignment rects, or between one attribute and a
// constant:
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
    static std::shared_ptr<LayoutConstraint> create(const std::shared_ptr<View>& firstItem,
                                                    LayoutAttribute firstAttribute,
                                                    LayoutRelation relation,
                                                    const std::shared_ptr<View>& secondItem,
                                                    LayoutAttribute secondAttribute,
                                                    CGFloat multiplier = 1, CGFloat constant = 0);

    std::shared_ptr<View> firstItem() const { return firstItem_.lock(); }
    LayoutAttribute firstAttribute() const { return firstAttribute_; }
    LayoutRelation relation() const { return relation_; }
    std::shared_ptr<View> secondItem() const { return secondItem_.lock(); }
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

    bool isActive() const { return active_; }
    // Activating throws std::invalid_argument when the items have no common ancestor, or
    // when an item no longer exists.
    void setActive(bool active);
    static void activate(const std::vector<std::shared_ptr<LayoutConstraint>>& constraints);
    // Takes a copy: the list may be a view's constraints(), which deactivation changes.
    static void deactivate(std::vector<std::shared_ptr<LayoutConstraint>> constraints);

    // As console messages show it:
    // "<NSLayoutConstraint:0x... UIView:0x....leading == UIView:0x....leading + 8   (active)>".
    std::string description() const;
    // How console messages name a view: "UIView:0x...".
    static std::string itemDescription(const View& view);

    static foundation::ClassInfo describeClass();

  private:
    friend class LayoutEngine;

    // What the layout engine keeps while the constraint is in its solver.
    struct Entry {
        LayoutEngine* engine;
        std::size_t index;
        layout::Constraint constraint;
        // The solver's constant is the constraint's plus this (the items' offsets from the
        // ancestor whose coordinates the constraint is solved in).
        double constantOffset;
        // The views whose variables it uses, each held in the engine while it is there.
        std::vector<View*> views;
    };

    LayoutConstraint() = default;

    std::weak_ptr<View> firstItem_;
    std::weak_ptr<View> secondItem_;
    LayoutAttribute firstAttribute_ = LayoutAttribute::notAnAttribute;
    LayoutAttribute secondAttribute_ = LayoutAttribute::notAnAttribute;
    LayoutRelation relation_ = LayoutRelation::equal;
    CGFloat multiplier_ = 1;
    CGFloat constant_ = 0;
    float priority_ = LayoutPriority::required;
    std::string identifier_;

    bool active_ = false;
    // The nearest common ancestor of the items, which owns the constraint while it is active.
    std::weak_ptr<View> installedOn_;
    // The engine whose queue holds the constraint, waiting for the next layout pass.
    LayoutEngine* queuedIn_ = nullptr;
    std::optional<Entry> entry_;
};

}  // namespace uikit
