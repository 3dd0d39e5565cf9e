#pragma once

#include <optional>

#include "coregraphics/Geometry.h"

namespace quartzcore {

// What a layer tree remembers between frames so that a renderer redraws only what changed.
// A change to a layer marks it; its ancestors learn that something below them changed. Areas
// are in the coordinates of the tree's root as the renderer last drew it.
struct LayerDamage {
    // The layer itself changed (a property, its content, its place in the tree).
    bool changed = false;
    // A layer below it changed or was removed.
    bool descendantChanged = false;
    // What the layer with its sublayers (and shadow) covered in the last frame; none when it
    // was not drawn.
    std::optional<coregraphics::Rect> drawnArea;
    // What sublayers removed since the last frame had covered.
    std::optional<coregraphics::Rect> lostArea;
};

}  // namespace quartzcore
