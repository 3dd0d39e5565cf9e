#pragma once

#include <optional>
#include <string>

#include "foundation/json/JSONValue.h"

namespace foundation {

// A JSON object taken as a string-keyed dictionary whose values are read by key and type,
// as the platform's casts read them: a value of another type reads as missing.
class JSONDictionary {
  public:
    // The value as a dictionary, or none when it is not a JSON object.
    static std::optional<JSONDictionary> from(const JSONValue& value);
    // An empty dictionary.
    JSONDictionary() : object_(JSONValue::object()) {}

    // JSON true or false, or a number that is exactly 0 or 1 (as the platform's numbers
    // bridge to booleans). A string such as "true", any other number and null are missing.
    std::optional<bool> boolean(const std::string& key) const;
    // A JSON string only.
    std::optional<std::string> string(const std::string& key) const;
    // A JSON number only.
    std::optional<double> number(const std::string& key) const;
    // Any value under the key, null included.
    std::optional<JSONValue> value(const std::string& key) const;

    std::size_t count() const { return object_.size(); }
    // The dictionary as text: ["key": value, ...] with each value as compact JSON, keys in
    // sorted order; "[:]" when empty.
    std::string description() const;

  private:
    explicit JSONDictionary(JSONValue object) : object_(std::move(object)) {}
    const JSONValue* find(const std::string& key) const;

    JSONValue object_;
};

}  // namespace foundation
