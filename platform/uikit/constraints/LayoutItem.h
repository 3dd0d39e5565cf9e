#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "coregraphics/Geometry.h"
#include "uikit/constraints/LayoutAttribute.h"

namespace uikit {

class LayoutConstraint;
struct LayoutItemState;

// Something constraints place: a view. Constraint layout sees its items only through this
// interface and through the state it keeps in each item's handle (LayoutItemState, shared so
// that the layout holds it safely), so the layout can change without the classes that are
// items.
//
// The layout properties an item has of its own live here too: the constraints installed on
// it, whether it translates its autoresizing mask into constraints, and its content hugging
// and compression resistance priorities.
class LayoutItem {
  public:
    LayoutItem();
    virtual ~LayoutItem();
    LayoutItem(const LayoutItem&) = delete;
    LayoutItem& operator=(const LayoutItem&) = delete;

    // What the layout asks of the item. The tree: the item it sits in, and the items in it.
    virtual std::shared_ptr<LayoutItem> layoutSuperitem() const = 0;
    virtual void forEachLayoutSubitem(const std::function<void(LayoutItem&)>& visit) const = 0;
    // Its frame in its superitem's coordinates; the layout sets it when it solves.
    virtual coregraphics::Rect layoutFrame() const = 0;
    virtual void setLayoutFrame(const coregraphics::Rect& frame) = 0;
    // The size the item's content asks for; noIntrinsicMetric in a dimension that has none.
    static constexpr coregraphics::CGFloat noIntrinsicMetric = -1;
    virtual coregraphics::Size intrinsicContentSize() const = 0;
    // How far the drawn frame reaches beyond the rect that layout aligns.
    virtual coregraphics::EdgeInsets alignmentRectInsets() const = 0;
    // How console messages name the item: "UIView:0x...".
    virtual std::string layoutDescription() const = 0;

    // The active constraints installed on this item: those whose items' nearest common
    // ancestor it is.
    const std::vector<std::shared_ptr<LayoutConstraint>>& constraints() const;
    // True (the default): the layout holds the item at the frame it is given, through
    // required constraints. False: constraints place and size it.
    bool translatesAutoresizingMaskIntoConstraints() const { return translatesAutoresizingMask_; }
    void setTranslatesAutoresizingMaskIntoConstraints(bool translates);
    // How strongly the item keeps to its intrinsic size on an axis: against growing (hugging,
    // 250 by default) and against shrinking (compression resistance, 750 by default).
    float contentHuggingPriority(LayoutConstraintAxis axis) const;
    void setContentHuggingPriority(float priority, LayoutConstraintAxis axis);
    float contentCompressionResistancePriority(LayoutConstraintAxis axis) const;
    void setContentCompressionResistancePriority(float priority, LayoutConstraintAxis axis);
    // An item whose content changes calls this so that constraint layout asks its intrinsic
    // content size again.
    void invalidateIntrinsicContentSize();

    // The item's handle, which only the layout engine reads and writes.
    const std::shared_ptr<LayoutItemState>& layoutState() const { return state_; }

  protected:
    // What the item tells the layout of its tree.
    // Its frame changed (the layout follows it while it translates its autoresizing mask).
    void layoutFrameChanged();
    // Before the item leaves its superitem (or, as a root, joins a tree), and after.
    void layoutWillMove();
    void layoutDidMove();
    // Solves the layout of the item's tree if anything changed, and sets the frames.
    void layoutTreeIfNeeded();
    // Ends the layout of the tree this item is the root of, as the item goes; true when it
    // had one (its subitems that stay alive then take their constraints into a layout of
    // their own, through layoutDidMove).
    bool endTreeLayout();

  private:
    std::shared_ptr<LayoutItemState> state_;
    bool translatesAutoresizingMask_ = true;
    std::array<float, 2> contentHugging_;
    std::array<float, 2> compressionResistance_;
};

}  // namespace uikit
