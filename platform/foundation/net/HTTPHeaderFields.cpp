/*
 * Keeps header fields in a map ordered by a case-insensitive comparison of names, so lookup,
 * replacement, appending and removal all treat "Content-Type" and "content-type" as the same
 * field.
 */
#include "foundation/net/HTTPHeaderFields.h"

#include <algorithm>
#include <cctype>

namespace foundation {

bool HTTPHeaderFields::NameLess::operator()(const std::string& a, const std::string& b) const {
    // The comparison is byte by byte after tolower, so names that differ only in ASCII letter case
    // are equivalent keys.
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](unsigned char x, unsigned char y) { return std::tolower(x) < std::tolower(y); });
}

void HTTPHeaderFields::set(const std::string& name, const std::string& value) {
    // A field already there keeps its name's first spelling.
    fields_.insert_or_assign(name, value);
}

void HTTPHeaderFields::add(const std::string& name, const std::string& value) {
    // try_emplace inserts only when the name is new; an existing field gets ", " and the value
    // appended, so adding "a" then "b" gives "a, b".
    if (auto [it, added] = fields_.try_emplace(name, value); !added) {
        it->second += ", " + value;
    }
}

void HTTPHeaderFields::remove(const std::string& name) {
    fields_.erase(name);
}

std::optional<std::string> HTTPHeaderFields::value(const std::string& name) const {
    auto it = fields_.find(name);
    if (it == fields_.end()) {
        return std::nullopt;
    }
    return it->second;
}

}  // namespace foundation
