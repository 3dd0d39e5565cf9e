#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "uikit/constraints/solver/Constraint.h"
#include "uikit/constraints/solver/Variable.h"

namespace uikit {

class LayoutEngine;

// What constraint layout keeps for one view (made the first time a constraint refers to the
// view): the unknowns of its alignment rect in its superview's coordinates, and, while the
// view takes part in an engine's layout, the constraints it contributes itself.
struct LayoutItem {
    // Named as console messages name them in the view's own constraints.
    layout::Variable left{"minX"};
    layout::Variable top{"minY"};
    layout::Variable width{"width"};
    layout::Variable height{"height"};

    // The engine the view takes part in, while some constraint in that engine refers to it.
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
};

}  // namespace uikit
