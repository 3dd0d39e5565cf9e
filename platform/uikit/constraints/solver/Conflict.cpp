/*
 * Holds a refused constraint with the required ones it contradicts, and renders them as the
 * console's conflict message.
 */
#include "uikit/constraints/solver/Conflict.h"

#include <utility>

namespace uikit::layout {

Conflict::Conflict(Constraint constraint, std::vector<Constraint> conflictingConstraints)
    : constraint_(std::move(constraint)),
      conflictingConstraints_(std::move(conflictingConstraints)) {}

std::string Conflict::description() const {
    std::string text = "Unable to simultaneously satisfy constraints.\n(\n";
    for (const Constraint& constraint : conflictingConstraints_) {
        // Each conflicting constraint gets its own quoted line ending in a comma; the refused one
        // closes the list without a comma.
        text += "    \"" + constraint.description() + "\",\n";
    }
    text += "    \"" + constraint_.description() + "\"\n)";
    return text;
}

}  // namespace uikit::layout
