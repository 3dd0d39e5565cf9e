/*
 * Holds each layout item's handle and its hugging and compression priorities per axis, and turns
 * every change that bears on layout into a static LayoutEngine call. The setters notify the
 * engine, which acts only for items that its constraints use. Move and layout calls pass straight
 * through. The tree's engine lives on the root's handle and is ended with the item.
 */
#include "uikit/constraints/LayoutItem.h"

#include "uikit/constraints/LayoutEngine.h"
#include "uikit/constraints/LayoutItemState.h"
#include "uikit/constraints/LayoutPriority.h"

namespace uikit {

// Hugging starts at defaultLow and compression resistance at defaultHigh on both axes.
LayoutItem::LayoutItem()
    : state_(std::make_shared<LayoutItemState>()),
      contentHugging_{LayoutPriority::defaultLow, LayoutPriority::defaultLow},
      compressionResistance_{LayoutPriority::defaultHigh, LayoutPriority::defaultHigh} {}

LayoutItem::~LayoutItem() {
    // The tree's layout holds the root's handle: it must not outlive the root.
    endTreeLayout();
}

const std::vector<std::shared_ptr<LayoutConstraint>>& LayoutItem::constraints() const {
    return state_->constraints;
}

void LayoutItem::setTranslatesAutoresizingMaskIntoConstraints(bool translates) {
    // Only a real change notifies the engine, since any notice marks the tree for a solve.
    if (translates != translatesAutoresizingMask_) {
        translatesAutoresizingMask_ = translates;
        LayoutEngine::itemChanged(*this);
    }
}

float LayoutItem::contentHuggingPriority(LayoutConstraintAxis axis) const {
    return contentHugging_[static_cast<std::size_t>(axis)];
}

void LayoutItem::setContentHuggingPriority(float priority, LayoutConstraintAxis axis) {
    contentHugging_[static_cast<std::size_t>(axis)] = priority;
    LayoutEngine::itemChanged(*this);
}

float LayoutItem::contentCompressionResistancePriority(LayoutConstraintAxis axis) const {
    return compressionResistance_[static_cast<std::size_t>(axis)];
}

void LayoutItem::setContentCompressionResistancePriority(float priority,
                                                         LayoutConstraintAxis axis) {
    compressionResistance_[static_cast<std::size_t>(axis)] = priority;
    LayoutEngine::itemChanged(*this);
}

// No size is passed; the engine reads intrinsicContentSize again at its next solve.
void LayoutItem::invalidateIntrinsicContentSize() {
    LayoutEngine::itemChanged(*this);
}

void LayoutItem::layoutFrameChanged() {
    // For other items the frame comes from the solver, so only a translating item's frame feeds
    // back as required frame constraints.
    if (translatesAutoresizingMask_) {
        LayoutEngine::itemChanged(*this);
    }
}

void LayoutItem::layoutWillMove() {
    LayoutEngine::itemWillMove(*this);
}

void LayoutItem::layoutDidMove() {
    LayoutEngine::itemDidMove(*this);
}

void LayoutItem::layoutTreeIfNeeded() {
    LayoutEngine::layoutTree(*this);
}

// Returns whether an engine existed. The reset runs the engine's destructor, which detaches its
// counted items and constraints.
bool LayoutItem::endTreeLayout() {
    if (!state_->treeLayout) {
        return false;
    }
    state_->treeLayout.reset();
    return true;
}

}  // namespace uikit
