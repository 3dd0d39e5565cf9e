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
struct LayoutItem;
class View;

// The constraint layout of one view tree, owned by the tree's root view and made when the
// first constraint of the tree is activated. One incremental solver persists from one layout
// pass to the next and holds:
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
class LayoutEngine {
  public:
    explicit LayoutEngine(View& root);
    ~LayoutEngine();
    LayoutEngine(const LayoutEngine&) = delete;
    LayoutEngine& operator=(const LayoutEngine&) = delete;

    // What constraints and views tell the layout of their tree.
    static void activate(LayoutConstraint& constraint);
    static void deactivate(LayoutConstraint& constraint);
    static void constantChanged(LayoutConstraint& constraint);
    static void priorityChanged(LayoutConstraint& constraint);
    // The view's frame, autoresizing flag, intrinsic size or its priorities changed.
    static void viewChanged(View& view);
    // Before the view leaves its superview (or, as a root, joins a tree), and after.
    static void viewWillMove(View& view);
    static void viewDidMove(View& view);
    // Solves the layout of the view's tree if anything changed, and sets the frames.
    static void layoutTree(View& view);

  private:
    static View& rootOf(View& view);
    static LayoutEngine& engineOf(View& root);

    void enqueue(LayoutConstraint& constraint);
    void add(LayoutConstraint& constraint);
    void remove(LayoutConstraint& constraint);
    void setConstant(LayoutConstraint& constraint);
    void markChanged(View& view);
    void removeSubtree(View& view);
    void solve();

    // The attribute of `item` in the coordinates of its ancestor (or itself); collects the
    // views whose unknowns it uses.
    layout::Expression attributeExpression(View& item, LayoutAttribute attribute, View& ancestor,
                                           std::vector<View*>& views);
    void retain(View& view);
    void release(View& view);
    // Brings the view's own constraints up to date with its frame, flag and intrinsic size.
    void updateOwnConstraints(View& view);
    void updateOwnConstraint(View& view, std::optional<layout::Constraint>& slot,
                             const layout::Variable& variable, layout::Relation relation,
                             double value, layout::Strength strength, bool wanted);
    void clearOwnConstraints(LayoutItem& item);

    void report(const layout::Conflict& conflict, const std::string& broken) const;
    std::string describe(const layout::Constraint& constraint) const;
    std::string describeOwn(const View& view, const layout::Constraint& constraint) const;

    View& root_;
    layout::Solver solver_;
    std::vector<std::weak_ptr<LayoutConstraint>> queue_;
    std::vector<LayoutConstraint*> constraints_;
    std::vector<View*> views_;
    std::vector<View*> changedViews_;
    bool needsSolve_ = false;
};

}  // namespace uikit
