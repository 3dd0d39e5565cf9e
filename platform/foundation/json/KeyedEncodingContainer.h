#pragma once

#include <string>
#include <type_traits>

#include "foundation/json/JSONValue.h"

namespace foundation {

// The members of one JSON object being built by a record's
// `void encode(KeyedEncodingContainer&) const`.
class KeyedEncodingContainer {
  public:
    // T is a string, bool, a number type, or a record with its own encode.
    template <class T>
    void encode(const T& value, const std::string& key) {
        if constexpr (std::is_convertible_v<const T&, std::string>) {
            object_[key] = std::string(value);
        } else if constexpr (std::is_arithmetic_v<T>) {
            object_[key] = value;
        } else {
            KeyedEncodingContainer nested;
            value.encode(nested);
            object_[key] = nested.object();
        }
    }

    const JSONValue& object() const { return object_; }

  private:
    JSONValue object_ = JSONValue::object();
};

}  // namespace foundation
