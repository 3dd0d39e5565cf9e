#include "uikit/constraints/LayoutEngine.h"

#include <sstream>
#include <stdexcept>
#include <utility>

#include "foundation/objects/Console.h"
#include "uikit/constraints/LayoutConstraint.h"
#include "uikit/constraints/LayoutItem.h"
#include "uikit/views/View.h"

namespace uikit {

namespace {

using layout::Expression;
using layout::Relation;
using layout::Strength;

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

LayoutItem& itemOf(std::unique_ptr<LayoutItem>& item) {
    if (!item) {
        item = std::make_unique<LayoutItem>();
    }
    return *item;
}

View* nearestCommonAncestor(View& first, View& second) {
    for (View* ancestor = &first; ancestor != nullptr; ancestor = ancestor->superview().get()) {
        if (second.isDescendantOfView(*ancestor)) {
            return ancestor;
        }
    }
    return nullptr;
}

bool involves(const LayoutConstraint& constraint, const View& subtree) {
    for (const auto& item : {constraint.firstItem(), constraint.secondItem()}) {
        if (item && item->isDescendantOfView(subtree)) {
            return true;
        }
    }
    return false;
}

// Calls `visit` for the view and every view below it.
template <class Visit>
void walk(View& view, const Visit& visit) {
    visit(view);
    for (const auto& subview : view.subviews()) {
        walk(*subview, visit);
    }
}

}  // namespace

LayoutEngine::LayoutEngine(View& root) : root_(root) {}

LayoutEngine::~LayoutEngine() {
    // The solver goes with the engine, so the views only forget their own constraints: no
    // solver work while a window is torn down (perhaps as the process ends).
    for (View* view : views_) {
        LayoutItem& item = *view->layoutItem_;
        item.frame = {};
        item.hugging = {};
        item.compression = {};
        item.engine = nullptr;
        item.references = 0;
        item.changed = false;
    }
    for (LayoutConstraint* constraint : constraints_) {
        constraint->entry_.reset();
    }
    for (const auto& queued : queue_) {
        if (auto constraint = queued.lock(); constraint && constraint->queuedIn_ == this) {
            constraint->queuedIn_ = nullptr;
        }
    }
}

View& LayoutEngine::rootOf(View& view) {
    View* root = &view;
    while (auto superview = root->superview()) {
        root = superview.get();
    }
    return *root;
}

LayoutEngine& LayoutEngine::engineOf(View& root) {
    if (!root.layoutEngine_) {
        root.layoutEngine_ = std::make_unique<LayoutEngine>(root);
    }
    return *root.layoutEngine_;
}

void LayoutEngine::activate(LayoutConstraint& constraint) {
    if (constraint.active_) {
        return;
    }
    auto first = constraint.firstItem();
    auto second = constraint.secondItem();
    const bool pairs = constraint.secondAttribute_ != LayoutAttribute::notAnAttribute;
    if (!first || (pairs && !second)) {
        throw std::invalid_argument("Unable to activate constraint " + constraint.description() +
                                    ": one of its items no longer exists.");
    }
    View* ancestor = pairs ? nearestCommonAncestor(*first, *second) : first.get();
    if (ancestor == nullptr) {
        throw std::invalid_argument(
            "Unable to activate constraint " + constraint.description() +
            " because its items have no common ancestor. Does the constraint reference items "
            "in different view hierarchies? That's illegal.");
    }
    constraint.active_ = true;
    constraint.installedOn_ = ancestor->weakView();
    ancestor->constraints_.push_back(constraint.sharedAs<LayoutConstraint>());
    engineOf(rootOf(*ancestor)).enqueue(constraint);
}

void LayoutEngine::deactivate(LayoutConstraint& constraint) {
    if (!constraint.active_) {
        return;
    }
    // The ancestor may hold the only strong reference.
    auto keep = constraint.sharedAs<LayoutConstraint>();
    if (constraint.entry_) {
        constraint.entry_->engine->remove(constraint);
    }
    if (auto ancestor = constraint.installedOn_.lock()) {
        std::erase(ancestor->constraints_, keep);
    }
    constraint.active_ = false;
    constraint.installedOn_.reset();
}

void LayoutEngine::constantChanged(LayoutConstraint& constraint) {
    if (constraint.entry_) {
        constraint.entry_->engine->setConstant(constraint);
    } else if (auto ancestor = constraint.installedOn_.lock()) {
        // Waiting to enter the layout, or left out after a conflict: it tries (again) with the
        // new constant.
        engineOf(rootOf(*ancestor)).enqueue(constraint);
    }
}

void LayoutEngine::priorityChanged(LayoutConstraint& constraint) {
    // A solver constraint's strength is fixed: it goes out and comes back at the new one.
    if (constraint.entry_) {
        LayoutEngine& engine = *constraint.entry_->engine;
        engine.remove(constraint);
        engine.enqueue(constraint);
    }
}

void LayoutEngine::viewChanged(View& view) {
    if (view.layoutItem_ && view.layoutItem_->engine != nullptr) {
        view.layoutItem_->engine->markChanged(view);
    }
}

void LayoutEngine::viewWillMove(View& view) {
    auto superview = view.superview();
    if (!superview) {
        // A root joining a tree: its layout becomes part of the tree's.
        view.layoutEngine_.reset();
        return;
    }
    for (View* ancestor = superview.get(); ancestor != nullptr;
         ancestor = ancestor->superview().get()) {
        if (ancestor->constraints_.empty()) {
            continue;
        }
        auto installed = ancestor->constraints_;
        for (const auto& constraint : installed) {
            if (involves(*constraint, view)) {
                deactivate(*constraint);
            }
        }
    }
    if (auto& engine = rootOf(*superview).layoutEngine_) {
        engine->removeSubtree(view);
    }
}

void LayoutEngine::viewDidMove(View& view) {
    View& root = rootOf(view);
    walk(view, [&root](View& member) {
        for (const auto& constraint : member.constraints_) {
            if (!constraint->entry_) {
                engineOf(root).enqueue(*constraint);
            }
        }
    });
}

void LayoutEngine::layoutTree(View& view) {
    if (auto& engine = rootOf(view).layoutEngine_) {
        engine->solve();
    }
}

void LayoutEngine::enqueue(LayoutConstraint& constraint) {
    if (constraint.queuedIn_ != this) {
        constraint.queuedIn_ = this;
        queue_.push_back(constraint.sharedAs<LayoutConstraint>());
    }
    needsSolve_ = true;
}

void LayoutEngine::markChanged(View& view) {
    LayoutItem& item = *view.layoutItem_;
    if (!item.changed) {
        item.changed = true;
        changedViews_.push_back(&view);
    }
    needsSolve_ = true;
}

void LayoutEngine::removeSubtree(View& view) {
    walk(view, [this](View& member) {
        for (const auto& constraint : member.constraints_) {
            if (constraint->entry_ && constraint->entry_->engine == this) {
                remove(*constraint);
            }
        }
    });
}

Expression LayoutEngine::attributeExpression(View& item, LayoutAttribute attribute, View& ancestor,
                                             std::vector<View*>& views) {
    LayoutItem& unknowns = itemOf(item.layoutItem_);
    views.push_back(&item);
    Expression x;
    Expression y;
    if (&item == &ancestor) {
        // The ancestor's own alignment rect, in its own coordinates.
        const coregraphics::EdgeInsets insets = item.alignmentRectInsets();
        x = insets.left;
        y = insets.top;
    } else {
        x = unknowns.left;
        y = unknowns.top;
        for (View* between = item.superview().get(); between != &ancestor;
             between = between->superview().get()) {
            const LayoutItem& offset = itemOf(between->layoutItem_);
            const coregraphics::EdgeInsets insets = between->alignmentRectInsets();
            x += offset.left - insets.left;
            y += offset.top - insets.top;
            views.push_back(between);
        }
    }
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
    auto ancestor = constraint.installedOn_.lock();
    auto first = constraint.firstItem();
    auto second = constraint.secondItem();
    if (!ancestor || !first ||
        (constraint.secondAttribute_ != LayoutAttribute::notAnAttribute && !second)) {
        return;  // an item is gone; nothing is left to lay out
    }
    std::vector<View*> views;
    Expression lhs = attributeExpression(*first, constraint.firstAttribute_, *ancestor, views);
    Expression rhs = constraint.constant_;
    if (second) {
        rhs += attributeExpression(*second, constraint.secondAttribute_, *ancestor, views) *
               constraint.multiplier_;
    }
    layout::Constraint solved(lhs, solverRelation(constraint.relation_), rhs,
                              Strength(constraint.priority_));
    for (View* view : views) {
        retain(*view);
    }
    if (auto conflict = solver_.addConstraint(solved)) {
        report(*conflict, constraint.description());
        for (View* view : views) {
            release(*view);
        }
        return;
    }
    const double offset = solved.constant() - constraint.constant_;
    constraint.entry_.emplace(LayoutConstraint::Entry{this, constraints_.size(), std::move(solved),
                                                      offset, std::move(views)});
    constraints_.push_back(&constraint);
}

void LayoutEngine::remove(LayoutConstraint& constraint) {
    LayoutConstraint::Entry& entry = *constraint.entry_;
    solver_.removeConstraint(entry.constraint);
    constraints_[entry.index] = constraints_.back();
    constraints_[entry.index]->entry_->index = entry.index;
    constraints_.pop_back();
    std::vector<View*> views = std::move(entry.views);
    constraint.entry_.reset();
    for (View* view : views) {
        release(*view);
    }
    needsSolve_ = true;
}

void LayoutEngine::setConstant(LayoutConstraint& constraint) {
    LayoutConstraint::Entry& entry = *constraint.entry_;
    if (auto conflict =
            solver_.setConstant(entry.constraint, constraint.constant_ + entry.constantOffset)) {
        report(*conflict, constraint.description());
        remove(constraint);
    }
    needsSolve_ = true;
}

void LayoutEngine::retain(View& view) {
    LayoutItem& item = *view.layoutItem_;
    if (item.references++ > 0) {
        return;
    }
    item.engine = this;
    item.index = views_.size();
    views_.push_back(&view);
    updateOwnConstraints(view);
}

void LayoutEngine::release(View& view) {
    LayoutItem& item = *view.layoutItem_;
    if (--item.references > 0) {
        return;
    }
    clearOwnConstraints(item);
    views_[item.index] = views_.back();
    views_[item.index]->layoutItem_->index = item.index;
    views_.pop_back();
    if (item.changed) {
        std::erase(changedViews_, &view);
        item.changed = false;
    }
    item.engine = nullptr;
}

void LayoutEngine::clearOwnConstraints(LayoutItem& item) {
    auto clear = [this](std::optional<layout::Constraint>& slot) {
        if (slot) {
            solver_.removeConstraint(*slot);
            slot.reset();
        }
    };
    for (auto& slot : item.frame) {
        clear(slot);
    }
    for (std::size_t axis = 0; axis < 2; ++axis) {
        clear(item.hugging[axis]);
        clear(item.compression[axis]);
    }
}

void LayoutEngine::updateOwnConstraints(View& view) {
    LayoutItem& item = *view.layoutItem_;
    const bool translates = view.translatesAutoresizingMaskIntoConstraints();
    const coregraphics::Rect frame = view.frame();
    const coregraphics::EdgeInsets insets = view.alignmentRectInsets();
    const std::array<const layout::Variable*, 4> unknowns = {&item.left, &item.top, &item.width,
                                                             &item.height};
    const std::array<double, 4> values = {frame.origin.x + insets.left, frame.origin.y + insets.top,
                                          frame.size.width - insets.left - insets.right,
                                          frame.size.height - insets.top - insets.bottom};
    for (std::size_t index = 0; index < 4; ++index) {
        updateOwnConstraint(view, item.frame[index], *unknowns[index], Relation::equal,
                            values[index], Strength::required, translates);
    }

    // A view held at its frame needs no say of its content.
    const coregraphics::Size size =
        translates ? coregraphics::Size{View::noIntrinsicMetric, View::noIntrinsicMetric}
                   : view.intrinsicContentSize();
    const std::array<double, 2> metrics = {size.width, size.height};
    const std::array<const layout::Variable*, 2> dimensions = {&item.width, &item.height};
    for (std::size_t axis = 0; axis < 2; ++axis) {
        const bool wanted = metrics[axis] >= 0;
        updateOwnConstraint(view, item.hugging[axis], *dimensions[axis], Relation::lessThanOrEqual,
                            metrics[axis], Strength(view.contentHugging_[axis]), wanted);
        updateOwnConstraint(view, item.compression[axis], *dimensions[axis],
                            Relation::greaterThanOrEqual, metrics[axis],
                            Strength(view.compressionResistance_[axis]), wanted);
    }
}

void LayoutEngine::updateOwnConstraint(View& view, std::optional<layout::Constraint>& slot,
                                       const layout::Variable& variable, Relation relation,
                                       double value, Strength strength, bool wanted) {
    if (slot && wanted && slot->strength() == strength) {
        if (slot->constant() != value) {
            if (auto conflict = solver_.setConstant(*slot, value)) {
                layout::Constraint refused = *slot;
                solver_.removeConstraint(refused);
                slot.reset();
                report(*conflict, describeOwn(view, refused));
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
        report(*conflict, describeOwn(view, constraint));
    } else {
        slot = std::move(constraint);
    }
}

void LayoutEngine::solve() {
    if (!needsSolve_) {
        return;
    }
    // Views first: a view freed from its frame must not hold new constraints back.
    std::vector<View*> changed = std::exchange(changedViews_, {});
    for (View* view : changed) {
        view->layoutItem_->changed = false;
        updateOwnConstraints(*view);
    }
    std::vector<std::weak_ptr<LayoutConstraint>> queue = std::exchange(queue_, {});
    for (const auto& queued : queue) {
        auto constraint = queued.lock();
        if (!constraint || constraint->queuedIn_ != this) {
            continue;  // queued again in the engine of the tree it moved to
        }
        constraint->queuedIn_ = nullptr;
        auto ancestor = constraint->installedOn_.lock();
        if (constraint->active_ && !constraint->entry_ && ancestor &&
            &rootOf(*ancestor) == &root_) {
            add(*constraint);
        }
    }
    needsSolve_ = false;

    solver_.updateVariables();
    for (View* view : views_) {
        if (view->translatesAutoresizingMaskIntoConstraints()) {
            continue;
        }
        const LayoutItem& item = *view->layoutItem_;
        const coregraphics::EdgeInsets insets = view->alignmentRectInsets();
        const coregraphics::Rect frame(item.left.value() - insets.left,
                                       item.top.value() - insets.top,
                                       item.width.value() + insets.left + insets.right,
                                       item.height.value() + insets.top + insets.bottom);
        if (frame != view->frame()) {
            view->setFrame(frame);
        }
    }
}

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

std::string LayoutEngine::describe(const layout::Constraint& constraint) const {
    for (const LayoutConstraint* candidate : constraints_) {
        if (candidate->entry_->constraint == constraint) {
            return candidate->description();
        }
    }
    for (const View* view : views_) {
        const LayoutItem& item = *view->layoutItem_;
        for (const auto* slot :
             {&item.frame[0], &item.frame[1], &item.frame[2], &item.frame[3], &item.hugging[0],
              &item.hugging[1], &item.compression[0], &item.compression[1]}) {
            if (*slot == constraint) {
                return describeOwn(*view, constraint);
            }
        }
    }
    return constraint.description();
}

std::string LayoutEngine::describeOwn(const View& view,
                                      const layout::Constraint& constraint) const {
    // LayoutItem names its unknowns as the console names them: "minX", "width", ...
    const std::string& name = constraint.terms().front().variable().name();
    std::ostringstream text;
    text << (constraint.relation() == Relation::equal ? "<NSAutoresizingMaskLayoutConstraint:"
                                                      : "<NSContentSizeLayoutConstraint:")
         << reinterpret_cast<const void*>(constraint.hash()) << ' ';
    if (constraint.relation() == Relation::equal) {
        text << "h=--& v=--& ";
    }
    text << LayoutConstraint::itemDescription(view) << '.' << name << ' '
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
