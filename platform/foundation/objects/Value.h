#pragma once

#include <memory>
#include <optional>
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

inline bool isNone(const Value& v) {
    return std::holds_alternative<std::monostate>(v);
}

// A number as archives and storyboards carry it: a double, or a bool as 1 or 0 (the platform
// boxes both as numbers). Nothing for any other value.
inline std::optional<double> numberValue(const Value& v) {
    if (auto d = std::get_if<double>(&v)) {
        return *d;
    }
    if (auto b = std::get_if<bool>(&v)) {
        return *b ? 1.0 : 0.0;
    }
    return std::nullopt;
}

// A flag: a bool, or a number read as true when it is not 0.
inline std::optional<bool> flagValue(const Value& v) {
    auto n = numberValue(v);
    return n ? std::optional<bool>(*n != 0) : std::nullopt;
}

}  // namespace foundation
