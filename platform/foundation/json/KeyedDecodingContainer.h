#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/json/CodingError.h"
#include "foundation/json/JSONValue.h"

namespace foundation {

// The members of one JSON object, decoded strictly by key and type for a record's
// `static Record decode(const KeyedDecodingContainer&)`: a missing member, a null or a
// value of another type throws a CodingError. Members nobody asks for are ignored.
class KeyedDecodingContainer {
  public:
    // The container for a value that must be a JSON object (typeMismatch otherwise).
    KeyedDecodingContainer(JSONValue value, std::vector<std::string> codingPath);

    const std::vector<std::string>& codingPath() const { return codingPath_; }
    bool contains(const std::string& key) const { return object_.contains(key); }

    // T is std::string, bool, double, an integer type, or a record with its own decode.
    // JSON numbers do not decode as bool, nor booleans as numbers.
    template <class T>
    T decode(const std::string& key) const {
        if constexpr (std::is_same_v<T, std::string>) {
            return decodeString(key);
        } else if constexpr (std::is_same_v<T, bool>) {
            return decodeBool(key);
        } else if constexpr (std::is_floating_point_v<T>) {
            return static_cast<T>(decodeDouble(key));
        } else if constexpr (std::is_integral_v<T>) {
            const std::int64_t number = decodeInteger(key);
            if (!std::in_range<T>(number)) {
                throw outOfRange(key, number);
            }
            return static_cast<T>(number);
        } else {
            return T::decode(nestedContainer(key));
        }
    }

  private:
    std::string decodeString(const std::string& key) const;
    bool decodeBool(const std::string& key) const;
    double decodeDouble(const std::string& key) const;
    std::int64_t decodeInteger(const std::string& key) const;
    KeyedDecodingContainer nestedContainer(const std::string& key) const;

    // The member's value; throws when it is missing or null.
    const JSONValue& require(const std::string& key, const char* typeName) const;
    CodingError typeMismatch(const std::string& key, const char* typeName,
                             const JSONValue& found) const;
    CodingError outOfRange(const std::string& key, std::int64_t number) const;
    std::vector<std::string> pathTo(const std::string& key) const;

    JSONValue object_;
    std::vector<std::string> codingPath_;
};

}  // namespace foundation
