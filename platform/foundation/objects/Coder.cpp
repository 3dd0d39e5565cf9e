/*
 * Stores and reads a coder's keyed values. Encoding a key again overwrites it, and a missing key
 * decodes as an empty Value.
 */
#include "foundation/objects/Coder.h"

namespace foundation {

void Coder::encode(const std::string& key, Value value) {
    values_[key] = std::move(value);
}

bool Coder::containsValueForKey(std::string_view key) const {
    return values_.contains(key);
}

Value Coder::decode(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? Value{} : it->second;
}

}  // namespace foundation
