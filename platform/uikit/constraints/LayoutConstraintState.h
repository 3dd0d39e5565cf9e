#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "uikit/constraints/solver/Constraint.h"

namespace uikit {

class LayoutEngine;
class LayoutItem;
struct LayoutItemState;

// The handle of one layout constraint: what constraint layout keeps for it. The constraint
// owns it; only the layout engine reads and writes it.
struct LayoutConstraintState {
    // What the engine keeps while the constraint is in its solver.
    struct Entry {
        LayoutEngine* engine;
        std::size_t index;
        layout::Constraint constraint;
        // The solver's constant is the constraint's plus this (the items' offsets from the
        // ancestor whose coordinates the constraint is solved in).
        double constantOffset;
        // The handles of the items whose variables it uses, each counted in the engine while
        // the constraint is there.
        std::vector<std::shared_ptr<LayoutItemState>> items;
    };

    bool active = false;
    // The items' nearest common ancestor, which owns the constraint while it is active.
    std::weak_ptr<LayoutItem> installedOn;
    // The engine whose queue holds the constraint, waiting for the next layout pass (the
    // engine clears it when it goes).
    LayoutEngine* queuedIn = nullptr;
    std::optional<Entry> entry;
};

}  // namespace uikit
