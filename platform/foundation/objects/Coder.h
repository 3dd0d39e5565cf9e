#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "foundation/objects/Value.h"

namespace foundation {

// A keyed archive of values: what an initialiser from a coder reads and an object's
// encoder writes. A storyboard gives each object a coder holding its attributes.
class Coder {
  public:
    void encode(const std::string& key, Value value);
    bool containsValueForKey(std::string_view key) const;
    // The value stored under key, or none when the key is missing.
    Value decode(std::string_view key) const;
    // The value as T; nothing when the key is missing or holds another type.
    template <class T>
    std::optional<T> decodeAs(std::string_view key) const {
        auto it = values_.find(key);
        if (it == values_.end() || !std::holds_alternative<T>(it->second)) {
            return std::nullopt;
        }
        return std::get<T>(it->second);
    }
    const std::map<std::string, Value, std::less<>>& values() const { return values_; }

  private:
    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace foundation
