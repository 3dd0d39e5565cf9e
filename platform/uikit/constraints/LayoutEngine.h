#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "uikit/constraints/LayoutAttribute.h"
#include "uikit/constraints/solver/Conflict.h"
#include "uikit/constraints/solver/Constraint.h"
#include "uikit/constraints/solver/Expression.h"
#include "uikit/constraints/solver/Solver.h"
#include "uikit/constraints/solver/Strength.h"
#include "uikit/constraints/solver/Variable.h"

namespace uikit {

class LayoutConstraint;
class LayoutItem;
struct LayoutItemState;

// The constraint layout of one view tree, owned by the handle of the tree's root view and made
// when the first constraint of the tree is activated. One incremental solver persists from one
// layout pass to the next and holds:
//
// - the tree's active constraints (each installed on its items' nearest common ancestor and
//   solved in that ancestor's coordinates);
// - for every view those constraints refer to (and the views between an item and the
//   ancestor): its alignment rect as four unknowns in its superview's coordinates; its
//   current frame as required constraints while it translates its autoresizing mask into
//   constraints; otherwise its intrinsic content size, at most that size at its content
//   hugging priority and at least that size at its compression resistance priority.
//
// Changes reach the solver incrementally: a new constant of a constraint at once; new
// constraints, new frames, intrinsic sizes and priorities at the next layout pass, which then
// solves and sets the frames of the views that do not translate their autoresizing mask.
// Moving a view to another tree takes the constraints between its subtree and the rest of
// the old tree away (deactivating them) and moves those inside the subtree to the new tree.
//
// A required constraint that contradicts the others is reported on the console, as the
// platform reports it, and left out of the layout (it stays active); layout goes on.
//
// The engine sees views only as layout items (LayoutItem) and keeps what it needs of them and of
// constraints in their handles (LayoutItemState, LayoutConstraintState); it holds the handles
// of the items its constraints use, never the items themselves.
class LayoutEngine {
  public:
    explicit LayoutEngine(const LayoutItemState& root);
    ~LayoutEngine();
    LayoutEngine(const LayoutEngine&) = delete;
    LayoutEngine& operator=(const LayoutEngine&) = delete;

    // What constraints and items tell the layout of their tree.
    static void activate(LayoutConstraint& constraint);
    static void deactivate(LayoutConstraint& constraint);
    static void constantChanged(LayoutConstraint& constraint);
    static void priorityChanged(LayoutConstraint& constraint);
    // The item's frame, autoresizing flag, intrinsic size or its priorities changed.
    static void itemChanged(LayoutItem& item);
    // Before the item leaves its superitem (or, as a root, joins a tree), and after.
    static void itemWillMove(LayoutItem& item);
    static void itemDidMove(LayoutItem& item);
    // Solves the layout of the item's tree if anything changed, and sets the frames.
    static void layoutTree(LayoutItem& item);

  private:
    using Handle = std::shared_ptr<LayoutItemState>;

    static LayoutItem& rootOf(LayoutItem& item);
    static LayoutEngine& engineOf(LayoutItem& root);

    void enqueue(LayoutConstraint& constraint);
    void add(LayoutConstraint& constraint);
    void remove(LayoutConstraint& constraint);
    void setConstant(LayoutConstraint& constraint);
    void markChanged(const Handle& handle);
    void removeSubtree(LayoutItem& item);
    void solve();

    // The attribute of `item` in the coordinates of its ancestor (or itself); collects the
    // items whose unknowns it uses.
    layout::Expression attributeExpression(const std::shared_ptr<LayoutItem>& item,
                                           LayoutAttribute attribute, const LayoutItem& ancestor,
                                           std::vector<std::shared_ptr<LayoutItem>>& items);
    void retain(const std::shared_ptr<LayoutItem>& item);
    void release(const Handle& handle);
    // Brings the item's own constraints up to date with its frame, flag and intrinsic size.
    void updateOwnConstraints(const LayoutItem& item, LayoutItemState& state);
    void updateOwnConstraint(const LayoutItem& item, std::optional<layout::Constraint>& slot,
                             const layout::Variable& variable, layout::Relation relation,
                             double value, layout::Strength strength, bool wanted);
    void clearOwnConstraints(LayoutItemState& state);

    void report(const layout::Conflict& conflict, const std::string& broken) const;
    std::string describe(const layout::Constraint& constraint) const;
    std::string describeOwn(const LayoutItem& item, const layout::Constraint& constraint) const;

    // The handle of the root item, which owns this engine.
    const LayoutItemState& root_;
    layout::Solver solver_;
    std::vector<std::weak_ptr<LayoutConstraint>> queue_;
    std::vector<std::shared_ptr<LayoutConstraint>> constraints_;
    std::vector<Handle> items_;
    std::vector<Handle> changedItems_;
    bool needsSolve_ = false;
};

}  // namespace uikit
