#pragma once

#include <memory>
#include <string>
#include <variant>

#include "coregraphics/Color.h"
#include "coregraphics/Geometry.h"

namespace foundation {

class Object;
using ObjectRef = std::shared_ptr<Object>;

// A value carried by key-value coding, keyed archives and the storyboard's runtime
// attributes. monostate is "none" (nil).
using Value =
    std::variant<std::monostate, bool, double, std::string, coregraphics::Point, coregraphics::Size,
                 coregraphics::Rect, coregraphics::EdgeInsets, coregraphics::Color, ObjectRef>;

inline bool isNone(const Value& v) { return std::holds_alternative<std::monostate>(v); }

}  // namespace foundation
