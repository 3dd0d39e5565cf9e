#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "foundation/objects/Object.h"
#include "foundation/objects/Value.h"

namespace foundation {

// What a key-value property of C++ type V makes of a Value it is given: the V to set;
// nothing when the value is of another kind (it is ignored, as storyboards have always been
// forgiving about types); or a refusal, when the value is of the property's kind but not one
// the property can hold, such as 2.5 or 1e300 for an int.
template <class V>
struct PropertyReading {
    std::optional<V> value;
    bool refused = false;

    static PropertyReading refusal() { return {std::nullopt, true}; }
};

namespace detail {

template <class V>
struct OptionalOf {
    static constexpr bool value = false;
};
template <class U>
struct OptionalOf<std::optional<U>> {
    static constexpr bool value = true;
    using type = U;
};

template <class V>
struct ObjectPointer {
    static constexpr bool value = false;
};
template <class U>
requires std::derived_from<U, Object>
struct ObjectPointer<std::shared_ptr<U>> {
    static constexpr bool value = true;
    using type = U;
};

// A colour of a framework above this one: made from, and giving back, a drawing colour.
template <class V>
concept ColorLike = !std::same_as<V, coregraphics::Color> &&
                    std::constructible_from<V, coregraphics::Color> && requires(const V& color) {
    { color.cgColor() } -> std::convertible_to<coregraphics::Color>;
};

}  // namespace detail

// True when `number` is a whole number that type I holds. The bounds are powers of two, so
// that they are exact as doubles.
template <std::integral I>
bool isWholeNumberIn(double number) {
    const double limit = std::ldexp(1.0, std::numeric_limits<I>::digits);
    const double lowest = std::is_signed_v<I> ? -limit : 0;
    return std::isfinite(number) && number == std::trunc(number) && number >= lowest &&
           number < limit;
}

// The kinds of property: Value itself; std::optional of a kind (none sets nothing there);
// bool (a flag or a number); floating-point numbers; whole numbers (int, std::size_t, ...);
// shared_ptrs to an Object subclass such as an image (none or an object of that class);
// colours of a framework above this one; and the other alternatives of Value as they are.
template <class V>
PropertyReading<V> readPropertyValue(const Value& value) {
    if constexpr (std::is_same_v<V, Value>) {
        return {value};
    } else if constexpr (detail::OptionalOf<V>::value) {
        using U = typename detail::OptionalOf<V>::type;
        if (isNone(value)) {
            return {V()};
        }
        PropertyReading<U> inner = readPropertyValue<U>(value);
        return {inner.value ? std::optional<V>(std::move(inner.value)) : std::nullopt,
                inner.refused};
    } else if constexpr (std::is_same_v<V, bool>) {
        return {flagValue(value)};
    } else if constexpr (std::is_floating_point_v<V>) {
        auto number = numberValue(value);
        return {number ? std::optional<V>(static_cast<V>(*number)) : std::nullopt};
    } else if constexpr (std::is_integral_v<V>) {
        auto number = numberValue(value);
        if (!number) {
            return {};
        }
        if (!isWholeNumberIn<V>(*number)) {
            return PropertyReading<V>::refusal();
        }
        return {static_cast<V>(*number)};
    } else if constexpr (detail::ObjectPointer<V>::value) {
        // None, or an object of the pointer's class; an object of another class is ignored.
        if (isNone(value)) {
            return {V()};
        }
        if (auto object = std::get_if<ObjectRef>(&value)) {
            auto typed =
                std::dynamic_pointer_cast<typename detail::ObjectPointer<V>::type>(*object);
            if (typed || !*object) {
                return {typed};
            }
        }
        return {};
    } else if constexpr (detail::ColorLike<V>) {
        auto color = std::get_if<coregraphics::Color>(&value);
        return {color ? std::optional<V>(V(*color)) : std::nullopt};
    } else {
        static_assert(!std::is_enum_v<V>, "an enumeration is a ClassBuilder::enumeration");
        auto typed = std::get_if<V>(&value);
        return {typed ? std::optional<V>(*typed) : std::nullopt};
    }
}

// The value a property of type V gives for key-value coding and archives.
template <class V>
Value propertyValue(const V& value) {
    if constexpr (std::is_same_v<V, Value>) {
        return value;
    } else if constexpr (detail::OptionalOf<V>::value) {
        return value ? propertyValue(*value) : Value();
    } else if constexpr (std::is_same_v<V, bool>) {
        return value;
    } else if constexpr (std::is_arithmetic_v<V>) {
        return static_cast<double>(value);
    } else if constexpr (std::is_enum_v<V>) {
        return static_cast<double>(static_cast<std::underlying_type_t<V>>(value));
    } else if constexpr (detail::ObjectPointer<V>::value) {
        return value ? Value(ObjectRef(value)) : Value();
    } else if constexpr (detail::ColorLike<V>) {
        return value.cgColor();
    } else {
        return value;
    }
}

}  // namespace foundation
