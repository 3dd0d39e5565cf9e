#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "uikit/constraints/solver/Constraint.h"
#include "uikit/constraints/solver/Variable.h"

namespace uikit {

class LayoutConstraint;
class LayoutEngine;
class LayoutItem;

// The handle of one layout item: what constraint layout keeps for it. The item owns it; the
// engine holds the handles of the items its constraints use, so a handle outlives an item
// that goes while the engine still counts it, and the engine finds the item through `item`.
struct LayoutItemState {
    // Set when the item first takes part in an engine's layout.
    std::weak_ptr<LayoutItem> item;

    // The active constraints installed on the item.
    std::vector<std::shared_ptr<LayoutConstraint>> constraints;
    // The layout of the tree, on the handle of the tree's root only: made when the first
    // constraint of the tree is activated.
    std::unique_ptr<LayoutEngine> treeLayout;

    // The unknowns of the item's alignment rect in its superitem's coordinates, named as
    // console messages name them in the item's own constraints.
    layout::Variable left{"minX"};
    layout::Variable top{"minY"};
    layout::Variable width{"width"};
    layout::Variable height{"height"};

    // The engine the item takes part in, while some constraint in that engine refers to it
    // (the engine clears it when it goes).
    LayoutEngine* engine = nullptr;
    std::size_t index = 0;
    int references = 0;
    // Waiting for the engine to bring its own constraints up to date.
    bool changed = false;

    // Its frame (minX, minY, width, height) while it translates its autoresizing mask.
    std::array<std::optional<layout::Constraint>, 4> frame;
    // Its intrinsic content size per axis, otherwise: at most that size at the content hugging
    // priority, and at least that size at the compression resistance priority.
    std::array<std::optional<layout::Constraint>, 2> hugging;
    std::array<std::optional<layout::Constraint>, 2> compression;

    LayoutItemState();
    ~LayoutItemState();
};

}  // namespace uikit
