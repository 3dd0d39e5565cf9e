#pragma once

#include <limits>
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
using Value = std::variant<std::monostate, bool, double, std::string, coregraphics::Point,
                           coregraphics::Size, coregraphics::Rect, coregraphics::Color, ObjectRef>;

inline bool isNone(const Value& v) {
    return std::holds_alternative<std::monostate>(v);
}

// Storyboards carry numbers as doubles and flags as bools or numbers; these read either.
inline std::optional<double> number(const Value& v) {
    if (auto d = std::get_if<double>(&v)) {
        return *d;
    }
    if (auto b = std::get_if<bool>(&v)) {
        return *b ? 1.0 : 0.0;
    }
    return std::nullopt;
}

// A number that fits an int, truncated; nothing for NaN or one out of range.
inline std::optional<int> integer(const Value& v) {
    auto n = number(v);
    if (!n || !(*n >= std::numeric_limits<int>::min() && *n <= std::numeric_limits<int>::max())) {
        return std::nullopt;
    }
    return static_cast<int>(*n);
}

inline std::optional<bool> flag(const Value& v) {
    auto n = number(v);
    return n ? std::optional<bool>(*n != 0) : std::nullopt;
}

}  // namespace foundation
