/*
 * Implements constraint layout for each view tree. Static entry points, called by constraints and
 * items, find the tree's engine on the root item's handle and forward to it. Activating a
 * constraint installs it on its items' nearest common ancestor and queues it. Each solve then
 * refreshes the own constraints of changed items, adds queued constraints as expressions in that
 * ancestor's coordinates, and writes solved frames back. Items are counted in as constraints use
 * them and leave, with their frame, hugging and compression constraints, when the count drops to
 * zero; constraints and handles sit in swap-removed vectors that keep each member's index in its
 * handle.
 */
#include "uikit/constraints/LayoutEngine.h"

#include <sstream>
#include <stdexcept>
#include <utility>

#include "foundation/objects/Console.h"
#include "uikit/constraints/LayoutConstraint.h"
#include "uikit/constraints/LayoutItem.h"
#include "uikit/constraints/LayoutItemState.h"

namespace uikit {

namespace {

using layout::Expression;
using layout::Relation;
using layout::Strength;

// Equal falls out of the switch, so any relation not listed also maps to equal.
Relation solverRelation(LayoutRelation relation) {
    switch (relation) {
        case LayoutRelation::lessThanOrEqual:
            return Relation::lessThanOrEqual;
        case LayoutRelation::greaterThanOrEqual:
            return Relation::greaterThanOrEqual;
        case LayoutRelation::equal:
            break;
    }
    return Relation::equal;
}

// Returns true when ancestor is the item itself or any superitem on its chain. Items are compared
// by address.
bool isWithin(const LayoutItem& item, const LayoutItem& ancestor) {
    if (&item == &ancestor) {
        return true;
    }
    for (auto superitem = item.layoutSuperitem(); superitem;
         superitem = superitem->layoutSuperitem()) {
        if (superitem.get() == &ancestor) {
            return true;
        }
    }
    return false;
}

// Walks up from first and returns the first ancestor that contains second. Siblings A and B under
// P give P, and an item and its own superitem give the superitem. The result is null only when the
// two items have different roots.
std::shared_ptr<LayoutItem> nearestCommonAncestor(const std::shared_ptr<LayoutItem>& first,
                                                  const LayoutItem& second) {
    for (auto ancestor = first; ancestor; ancestor = ancestor->layoutSuperitem()) {
        if (isWithin(second, *ancestor)) {
            return ancestor;
        }
    }
    return nullptr;
}

// Checks whether either item of the constraint lies in the subtree. Null items are skipped, such
// as the missing second item of a constant constraint.
bool involves(const LayoutConstraint& constraint, const LayoutItem& subtree) {
    for (const auto& item : {constraint.firstItem(), constraint.secondItem()}) {
        if (item && isWithin(*item, subtree)) {
            return true;
        }
    }
    return false;
}

// Calls `visit` for the item and every item below it.
template <class Visit>
void walk(LayoutItem& item, const Visit& visit) {
    // The walk is pre-order: each item is visited before its subitems.
    visit(item);
    item.forEachLayoutSubitem([&visit](LayoutItem& subitem) { walk(subitem, visit); });
}

}  // namespace

// Only the root's handle is kept. Solve compares it with a constraint's root to tell whether the
// constraint still belongs to this tree.
LayoutEngine::LayoutEngine(const LayoutItemState& root) : root_(root) {}

LayoutEngine::~LayoutEngine() {
    // The solver goes with the engine, so the items only forget their own constraints: no
    // solver work while a window is torn down (perhaps as the process ends).
    for (const Handle& handle : items_) {
        // References go back to zero, so a later engine that retains this item treats it as new
        // and rebuilds its own constraints.
        handle->frame = {};
        handle->hugging = {};
        handle->compression = {};
        handle->engine = nullptr;
        handle->references = 0;
        handle->changed = false;
    }
    // Clearing the entries makes these constraints look unsolved, so itemDidMove or
    // constantChanged can queue them again in another engine.
    for (const auto& constraint : constraints_) {
        constraint->layoutState().entry.reset();
    }
    // Only marks that point at this engine are cleared. A constraint queued since in another
    // engine keeps that mark.
    for (const auto& queued : queue_) {
        if (auto constraint = queued.lock();
            constraint && constraint->layoutState().queuedIn == this) {
            constraint->layoutState().queuedIn = nullptr;
        }
    }
}

// An item with no superitem is its own root.
LayoutItem& LayoutEngine::rootOf(LayoutItem& item) {
    LayoutItem* root = &item;
    while (auto superitem = root->layoutSuperitem()) {
        root = superitem.get();
    }
    return *root;
}

// The engine is made lazily on the root's handle, the first time a constraint of the tree is
// queued there.
LayoutEngine& LayoutEngine::engineOf(LayoutItem& root) {
    LayoutItemState& state = *root.layoutState();
    if (!state.treeLayout) {
        state.treeLayout = std::make_unique<LayoutEngine>(state);
    }
    return *state.treeLayout;
}

void LayoutEngine::activate(LayoutConstraint& constraint) {
    LayoutConstraintState& state = constraint.layoutState();
    if (state.active) {
        return;
    }
    auto first = constraint.firstItem();
    auto second = constraint.secondItem();
    // pairs is false for constant constraints, which have no second item.
    const bool pairs = constraint.secondAttribute() != LayoutAttribute::notAnAttribute;
    if (!first || (pairs && !second)) {
        throw std::invalid_argument("Unable to activate constraint " + constraint.description() +
                                    ": one of its items no longer exists.");
    }
    // A constant constraint is installed on its only item.
    auto ancestor = pairs ? nearestCommonAncestor(first, *second) : first;
    if (!ancestor) {
        throw std::invalid_argument(
            "Unable to activate constraint " + constraint.description() +
            " because its items have no common ancestor. Does the constraint reference items "
            "in different view hierarchies? That's illegal.");
    }
    // The solver does not see the constraint yet; it enters at the next solve. The ancestor's list
    // holds a strong reference, so an active constraint lives while it stays installed there.
    state.active = true;
    state.installedOn = ancestor;
    ancestor->layoutState()->constraints.push_back(constraint.sharedAs<LayoutConstraint>());
    engineOf(rootOf(*ancestor)).enqueue(constraint);
}

void LayoutEngine::deactivate(LayoutConstraint& constraint) {
    LayoutConstraintState& state = constraint.layoutState();
    if (!state.active) {
        return;
    }
    // The ancestor may hold the only strong reference.
    auto keep = constraint.sharedAs<LayoutConstraint>();
    // A solved constraint leaves its engine at once and releases its items. A constraint that is
    // only queued stays in the queue, and solve drops it because active is false.
    if (state.entry) {
        state.entry->engine->remove(constraint);
    }
    if (auto ancestor = state.installedOn.lock()) {
        std::erase(ancestor->layoutState()->constraints, keep);
    }
    state.active = false;
    state.installedOn.reset();
}

void LayoutEngine::constantChanged(LayoutConstraint& constraint) {
    LayoutConstraintState& state = constraint.layoutState();
    if (state.entry) {
        // setConstant keeps the stored offset, so the solver constraint is updated in place rather
        // than rebuilt.
        state.entry->engine->setConstant(constraint);
    } else if (auto ancestor = state.installedOn.lock()) {
        // Waiting to enter the layout, or left out after a conflict: it tries (again) with the
        // new constant.
        engineOf(rootOf(*ancestor)).enqueue(constraint);
    }
}

void LayoutEngine::priorityChanged(LayoutConstraint& constraint) {
    // A solver constraint's strength is fixed: it goes out and comes back at the new one.
    if (auto& entry = constraint.layoutState().entry) {
        // The engine is read first because remove resets the entry that this reference points
        // into.
        LayoutEngine& engine = *entry->engine;
        engine.remove(constraint);
        engine.enqueue(constraint);
    }
}

void LayoutEngine::itemChanged(LayoutItem& item) {
    const Handle& handle = item.layoutState();
    // An item that no constraint uses has no engine. Its own constraints are built when retain
    // first counts it.
    if (handle->engine != nullptr) {
        handle->engine->markChanged(handle);
    }
}

void LayoutEngine::itemWillMove(LayoutItem& item) {
    auto superitem = item.layoutSuperitem();
    if (!superitem) {
        // A root joining a tree: its layout becomes part of the tree's.
        item.layoutState()->treeLayout.reset();
        return;
    }
    // Only constraints installed on the old superitem or above it can cross the subtree's border.
    // Constraints installed inside the subtree stay active and move with it.
    for (auto ancestor = superitem; ancestor; ancestor = ancestor->layoutSuperitem()) {
        const auto& installed = ancestor->layoutState()->constraints;
        if (installed.empty()) {
            continue;
        }
        // The list is copied because deactivate erases from the list being iterated.
        const auto constraints = installed;
        for (const auto& constraint : constraints) {
            if (involves(*constraint, item)) {
                deactivate(*constraint);
            }
        }
    }
    // This runs before the move, so this is the old tree's engine. Constraints inside the subtree
    // leave its solver here but stay active, for itemDidMove to queue in the new tree.
    if (auto& engine = rootOf(*superitem).layoutState()->treeLayout) {
        engine->removeSubtree(item);
    }
}

// This runs after the move, so rootOf gives the new root. Every installed constraint in the
// subtree without an entry is queued, including one left out after a conflict, which gets another
// try. When a root joins a tree, its engine is already gone and every entry has been reset, so all
// its constraints are queued.
void LayoutEngine::itemDidMove(LayoutItem& item) {
    LayoutItem& root = rootOf(item);
    walk(item, [&root](LayoutItem& member) {
        for (const auto& constraint : member.layoutState()->constraints) {
            if (!constraint->layoutState().entry) {
                engineOf(root).enqueue(*constraint);
            }
        }
    });
}

void LayoutEngine::layoutTree(LayoutItem& item) {
    // A tree that never queued a constraint has no engine, so nothing happens.
    if (auto& engine = rootOf(item).layoutState()->treeLayout) {
        engine->solve();
    }
}

void LayoutEngine::enqueue(LayoutConstraint& constraint) {
    LayoutConstraintState& state = constraint.layoutState();
    // queuedIn keeps the constraint in this engine's queue at most once, while every call still
    // marks the engine dirty. Moving the mark from another engine makes that engine's stale entry
    // skip in its solve.
    if (state.queuedIn != this) {
        state.queuedIn = this;
        queue_.push_back(constraint.sharedAs<LayoutConstraint>());
    }
    needsSolve_ = true;
}

void LayoutEngine::markChanged(const Handle& handle) {
    // The changed flag keeps each handle in changedItems_ only once.
    if (!handle->changed) {
        handle->changed = true;
        changedItems_.push_back(handle);
    }
    needsSolve_ = true;
}

void LayoutEngine::removeSubtree(LayoutItem& item) {
    walk(item, [this](LayoutItem& member) {
        for (const auto& constraint : member.layoutState()->constraints) {
            const auto& entry = constraint->layoutState().entry;
            // Only entries of this engine are removed; the constraints stay active and installed.
            if (entry && entry->engine == this) {
                remove(*constraint);
            }
        }
    });
}

// Each item's unknowns are its alignment rect in its superitem's coordinates, so each item between
// adds its frame origin, which is its left minus its left inset. Example: C inside B inside
// ancestor A, where B.left is 25 with a left inset of 5 and C.left is 10. C's left in A is 10 + 25
// − 5 = 30.
Expression LayoutEngine::attributeExpression(const std::shared_ptr<LayoutItem>& item,
                                             LayoutAttribute attribute, const LayoutItem& ancestor,
                                             std::vector<std::shared_ptr<LayoutItem>>& items) {
    const LayoutItemState& unknowns = *item->layoutState();
    // The item is pushed even when it is the ancestor, because its width and height remain
    // unknowns that add must retain.
    items.push_back(item);
    Expression x;
    Expression y;
    if (item.get() == &ancestor) {
        // The ancestor's own alignment rect, in its own coordinates.
        const coregraphics::EdgeInsets insets = item->alignmentRectInsets();
        x = insets.left;
        y = insets.top;
    } else {
        x = unknowns.left;
        y = unknowns.top;
        // The loop relies on ancestor being on the item's chain; add passes the ancestor the
        // constraint was installed on.
        for (auto between = item->layoutSuperitem(); between.get() != &ancestor;
             between = between->layoutSuperitem()) {
            const LayoutItemState& offset = *between->layoutState();
            const coregraphics::EdgeInsets insets = between->alignmentRectInsets();
            x += offset.left - insets.left;
            y += offset.top - insets.top;
            items.push_back(between);
        }
    }
    // Leading and trailing are treated as left and right. Width and height need no offset.
    switch (attribute) {
        case LayoutAttribute::left:
        case LayoutAttribute::leading:
            return x;
        case LayoutAttribute::right:
        case LayoutAttribute::trailing:
            return x + unknowns.width;
        case LayoutAttribute::centerX:
            return x + unknowns.width / 2;
        case LayoutAttribute::width:
            return unknowns.width;
        case LayoutAttribute::top:
            return y;
        case LayoutAttribute::bottom:
            return y + unknowns.height;
        case LayoutAttribute::centerY:
            return y + unknowns.height / 2;
        case LayoutAttribute::height:
            return unknowns.height;
        case LayoutAttribute::notAnAttribute:
            break;
    }
    return Expression();
}

void LayoutEngine::add(LayoutConstraint& constraint) {
    LayoutConstraintState& state = constraint.layoutState();
    auto ancestor = state.installedOn.lock();
    auto first = constraint.firstItem();
    auto second = constraint.secondItem();
    if (!ancestor || !first ||
        (constraint.secondAttribute() != LayoutAttribute::notAnAttribute && !second)) {
        return;  // an item is gone; nothing is left to lay out
    }
    std::vector<std::shared_ptr<LayoutItem>> items;
    Expression lhs = attributeExpression(first, constraint.firstAttribute(), *ancestor, items);
    // The right side is constant + second × multiplier; for a constant constraint it is the
    // constant alone.
    Expression rhs = constraint.constant();
    if (second) {
        rhs += attributeExpression(second, constraint.secondAttribute(), *ancestor, items) *
               constraint.multiplier();
    }
    layout::Constraint solved(lhs, solverRelation(constraint.relation()), rhs,
                              Strength(constraint.priority()));
    // Items are retained before the solver sees the constraint, so their own constraints are
    // already present. On a conflict they are released again, which takes out those no other
    // constraint uses.
    std::vector<Handle> handles;
    handles.reserve(items.size());
    for (const auto& item : items) {
        retain(item);
        handles.push_back(item->layoutState());
    }
    if (auto conflict = solver_.addConstraint(solved)) {
        report(*conflict, constraint.description());
        for (const Handle& handle : handles) {
            release(handle);
        }
        return;
    }
    // The solver's constant also holds constant terms the expressions contributed, such as insets.
    // The difference is stored so that setConstant can apply a new constant without rebuilding.
    // The stored index is the constraint's slot in constraints_.
    const double offset = solved.constant() - constraint.constant();
    state.entry.emplace(LayoutConstraintState::Entry{this, constraints_.size(), std::move(solved),
                                                     offset, std::move(handles)});
    constraints_.push_back(constraint.sharedAs<LayoutConstraint>());
}

void LayoutEngine::remove(LayoutConstraint& constraint) {
    LayoutConstraintState& state = constraint.layoutState();
    // Precondition: the constraint has an entry in this engine.
    LayoutConstraintState::Entry& entry = *state.entry;
    solver_.removeConstraint(entry.constraint);
    // This is a swap-remove: the last constraint moves into the freed slot and gets its index
    // updated. When the removed constraint is itself last, it overwrites itself and the pop takes
    // it away.
    constraints_[entry.index] = constraints_.back();
    constraints_[entry.index]->layoutState().entry->index = entry.index;
    constraints_.pop_back();
    // The handles are moved out before the entry is reset. Releasing them may take items, and
    // their own constraints, out of the solver.
    std::vector<Handle> handles = std::move(entry.items);
    state.entry.reset();
    for (const Handle& handle : handles) {
        release(handle);
    }
    needsSolve_ = true;
}

void LayoutEngine::setConstant(LayoutConstraint& constraint) {
    LayoutConstraintState::Entry& entry = *constraint.layoutState().entry;
    // A refused constant takes the constraint out of the solver. It stays active and installed, so
    // its next constant change queues it again.
    if (auto conflict =
            solver_.setConstant(entry.constraint, constraint.constant() + entry.constantOffset)) {
        report(*conflict, constraint.description());
        remove(constraint);
    }
    needsSolve_ = true;
}

void LayoutEngine::retain(const std::shared_ptr<LayoutItem>& item) {
    const Handle& handle = item->layoutState();
    // Only the first reference brings the item in: it stores the item, this engine and the slot
    // index, then adds the item's own constraints.
    if (handle->references++ > 0) {
        return;
    }
    handle->item = item;
    handle->engine = this;
    handle->index = items_.size();
    items_.push_back(handle);
    updateOwnConstraints(*item, *handle);
}

void LayoutEngine::release(const Handle& handle) {
    LayoutItemState& state = *handle;
    // At zero references the item's own constraints leave the solver and its items_ slot is
    // swap-filled. It also leaves changedItems_, so solve does not rebuild constraints for an item
    // that is no longer counted.
    if (--state.references > 0) {
        return;
    }
    clearOwnConstraints(state);
    items_[state.index] = items_.back();
    items_[state.index]->index = state.index;
    items_.pop_back();
    if (state.changed) {
        std::erase(changedItems_, handle);
        state.changed = false;
    }
    state.engine = nullptr;
}

void LayoutEngine::clearOwnConstraints(LayoutItemState& state) {
    auto clear = [this](std::optional<layout::Constraint>& slot) {
        if (slot) {
            solver_.removeConstraint(*slot);
            slot.reset();
        }
    };
    for (auto& slot : state.frame) {
        clear(slot);
    }
    for (std::size_t axis = 0; axis < 2; ++axis) {
        clear(state.hugging[axis]);
        clear(state.compression[axis]);
    }
}

void LayoutEngine::updateOwnConstraints(const LayoutItem& item, LayoutItemState& state) {
    const bool translates = item.translatesAutoresizingMaskIntoConstraints();
    const coregraphics::Rect frame = item.layoutFrame();
    const coregraphics::EdgeInsets insets = item.alignmentRectInsets();
    const std::array<const layout::Variable*, 4> unknowns = {&state.left, &state.top, &state.width,
                                                             &state.height};
    // The frame becomes the alignment rect. For a frame at (10, 20) sized 100 × 50 with insets of
    // 2 on every side, this gives left 12, top 22, width 96 and height 46.
    const std::array<double, 4> values = {frame.origin.x + insets.left, frame.origin.y + insets.top,
                                          frame.size.width - insets.left - insets.right,
                                          frame.size.height - insets.top - insets.bottom};
    for (std::size_t index = 0; index < 4; ++index) {
        // Frame constraints are required and are present only while the item translates its mask.
        updateOwnConstraint(item, state.frame[index], *unknowns[index], Relation::equal,
                            values[index], Strength::required, translates);
    }

    // An item held at its frame needs no say of its content.
    const coregraphics::Size size = translates ? coregraphics::Size{LayoutItem::noIntrinsicMetric,
                                                                    LayoutItem::noIntrinsicMetric}
                                               : item.intrinsicContentSize();
    const std::array<double, 2> metrics = {size.width, size.height};
    const std::array<const layout::Variable*, 2> dimensions = {&state.width, &state.height};
    const std::array<LayoutConstraintAxis, 2> axes = {LayoutConstraintAxis::horizontal,
                                                      LayoutConstraintAxis::vertical};
    for (std::size_t axis = 0; axis < 2; ++axis) {
        // An axis gets hugging (dimension ≤ metric) and compression (dimension ≥ metric) only when
        // its metric is not negative.
        const bool wanted = metrics[axis] >= 0;
        updateOwnConstraint(item, state.hugging[axis], *dimensions[axis], Relation::lessThanOrEqual,
                            metrics[axis], Strength(item.contentHuggingPriority(axes[axis])),
                            wanted);
        updateOwnConstraint(
            item, state.compression[axis], *dimensions[axis], Relation::greaterThanOrEqual,
            metrics[axis], Strength(item.contentCompressionResistancePriority(axes[axis])), wanted);
    }
}

void LayoutEngine::updateOwnConstraint(const LayoutItem& item,
                                       std::optional<layout::Constraint>& slot,
                                       const layout::Variable& variable, Relation relation,
                                       double value, Strength strength, bool wanted) {
    // A slot that is still wanted at the same strength only has its constant changed. Otherwise
    // the old constraint leaves and, if wanted, a new one enters at the new strength.
    if (slot && wanted && slot->strength() == strength) {
        if (slot->constant() != value) {
            if (auto conflict = solver_.setConstant(*slot, value)) {
                // The constraint is copied because reset destroys the one describeOwn must print.
                // Its slot stays empty until a later update adds it again.
                layout::Constraint refused = *slot;
                solver_.removeConstraint(refused);
                slot.reset();
                report(*conflict, describeOwn(item, refused));
            }
        }
        return;
    }
    if (slot) {
        solver_.removeConstraint(*slot);
        slot.reset();
    }
    if (!wanted) {
        return;
    }
    layout::Constraint constraint(variable, relation, value, strength);
    if (auto conflict = solver_.addConstraint(constraint)) {
        // A refused constraint is reported and the slot stays empty.
        report(*conflict, describeOwn(item, constraint));
    } else {
        slot = std::move(constraint);
    }
}

void LayoutEngine::solve() {
    if (!needsSolve_) {
        return;
    }
    // Items first: an item freed from its frame must not hold new constraints back.
    std::vector<Handle> changed = std::exchange(changedItems_, {});
    for (const Handle& handle : changed) {
        handle->changed = false;
        // A handle whose item is gone has nothing to read and is skipped.
        if (auto item = handle->item.lock()) {
            updateOwnConstraints(*item, *handle);
        }
    }
    // The queue is swapped out so that it is empty for the next pass. Its entries are weak, so a
    // constraint released meanwhile is skipped.
    std::vector<std::weak_ptr<LayoutConstraint>> queue = std::exchange(queue_, {});
    for (const auto& queued : queue) {
        auto constraint = queued.lock();
        if (!constraint || constraint->layoutState().queuedIn != this) {
            continue;  // queued again in the engine of the tree it moved to
        }
        LayoutConstraintState& state = constraint->layoutState();
        state.queuedIn = nullptr;
        auto ancestor = state.installedOn.lock();
        // A constraint is added only if it is still active, not yet solved, and installed in this
        // engine's tree. Otherwise it only loses its mark.
        if (state.active && !state.entry && ancestor &&
            rootOf(*ancestor).layoutState().get() == &root_) {
            add(*constraint);
        }
    }
    needsSolve_ = false;

    // Frames are written only for items that do not translate their mask, converting the alignment
    // rect back by adding the insets. An unchanged frame is not set again.
    solver_.updateVariables();
    for (const Handle& handle : items_) {
        auto item = handle->item.lock();
        if (!item || item->translatesAutoresizingMaskIntoConstraints()) {
            continue;
        }
        const coregraphics::EdgeInsets insets = item->alignmentRectInsets();
        const coregraphics::Rect frame(handle->left.value() - insets.left,
                                       handle->top.value() - insets.top,
                                       handle->width.value() + insets.left + insets.right,
                                       handle->height.value() + insets.top + insets.bottom);
        if (frame != item->layoutFrame()) {
            item->setLayoutFrame(frame);
        }
    }
}

// The solver's conflicting constraints are printed first and the broken one last, which is the one
// left out of the layout.
void LayoutEngine::report(const layout::Conflict& conflict, const std::string& broken) const {
    using foundation::Console;
    Console::printLine("Unable to simultaneously satisfy constraints.");
    Console::printLine(
        "\tProbably at least one of the constraints in the following list is one you don't "
        "want. Try this: (1) look at each constraint and try to figure out which you don't "
        "expect; (2) find the code that added the unwanted constraint or constraints and fix "
        "it.");
    Console::printLine("(");
    const auto& others = conflict.conflictingConstraints();
    for (const auto& constraint : others) {
        Console::printLine("    \"" + describe(constraint) + "\",");
    }
    Console::printLine("    \"" + broken + "\"");
    Console::printLine(")");
    Console::printLine("");
    Console::printLine("Will attempt to recover by breaking constraint");
    Console::printLine(broken);
}

// Solved constraints are searched first, then each counted item's own slots. A constraint found in
// neither falls back to the solver's own text.
std::string LayoutEngine::describe(const layout::Constraint& constraint) const {
    for (const auto& candidate : constraints_) {
        if (candidate->layoutState().entry->constraint == constraint) {
            return candidate->description();
        }
    }
    for (const Handle& handle : items_) {
        const LayoutItemState& state = *handle;
        for (const auto* slot :
             {&state.frame[0], &state.frame[1], &state.frame[2], &state.frame[3], &state.hugging[0],
              &state.hugging[1], &state.compression[0], &state.compression[1]}) {
            if (*slot == constraint) {
                if (auto item = state.item.lock()) {
                    return describeOwn(*item, constraint);
                }
            }
        }
    }
    return constraint.description();
}

// An equality here is a frame constraint and an inequality a hugging (≤) or compression (≥) one,
// as updateOwnConstraint builds them. The variable of the first term names the attribute.
std::string LayoutEngine::describeOwn(const LayoutItem& item,
                                      const layout::Constraint& constraint) const {
    // LayoutItemState names its unknowns as the console names them: "minX", "width", ...
    const std::string& name = constraint.terms().front().variable().name();
    std::ostringstream text;
    text << (constraint.relation() == Relation::equal ? "<NSAutoresizingMaskLayoutConstraint:"
                                                      : "<NSContentSizeLayoutConstraint:")
         << reinterpret_cast<const void*>(constraint.hash()) << ' ';
    if (constraint.relation() == Relation::equal) {
        text << "h=--& v=--& ";
    }
    text << LayoutConstraint::itemDescription(item) << '.' << name << ' '
         << (constraint.relation() == Relation::equal             ? "=="
             : constraint.relation() == Relation::lessThanOrEqual ? "<="
                                                                  : ">=")
         << ' ' << constraint.constant();
    if (constraint.relation() == Relation::lessThanOrEqual) {
        text << " Hug:" << constraint.strength().priority();
    } else if (constraint.relation() == Relation::greaterThanOrEqual) {
        text << " CompressionResistance:" << constraint.strength().priority();
    }
    text << "   (active)>";
    return text.str();
}

}  // namespace uikit
