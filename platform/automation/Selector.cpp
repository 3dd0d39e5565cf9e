/*
 * One table pairs each selector key with its kind, and presentIn, from and description all read
 * it, so adding a kind there reaches all three.
 */
#include "automation/Selector.h"

#include <array>
#include <utility>

#include "automation/RequestError.h"

namespace automation {

namespace {

constexpr std::array<std::pair<const char*, Selector::Kind>, 3> keys{{
    {"identifier", Selector::Kind::identifier},
    {"label", Selector::Kind::label},
    {"text", Selector::Kind::text},
}};

}  // namespace

bool Selector::presentIn(const Request& request) {
    for (const auto& [key, kind] : keys) {
        if (request.has(key)) {
            return true;
        }
    }
    return false;
}

Selector Selector::from(const Request& request) {
    Selector selector;
    // Every key that is present is read with string() before the count is checked. So
    // {"identifier": 1, "label": "x"} gives the wrong-type error for "identifier", not the error
    // for naming two keys.
    int named = 0;
    for (const auto& [key, kind] : keys) {
        if (request.has(key)) {
            ++named;
            selector.kind = kind;
            selector.value = request.string(key);
        }
    }
    if (named != 1) {
        throw RequestError(
            "Name the element with exactly one of \"identifier\", \"label\" or \"text\".");
    }
    // The index defaults to 0, the first match, and is bounded at a million.
    selector.index = request.count("index", 0, 0, 1'000'000);
    return selector;
}

std::string Selector::description() const {
    // The default is replaced by the key whose kind matches, so each kind gives the key it was
    // read from.
    const char* key = "identifier";
    for (const auto& [name, candidate] : keys) {
        if (candidate == kind) {
            key = name;
        }
    }
    std::string described = std::string(key) + " " + Request::quote(value);
    // An index of 0 is left out, so the common case reads simply as identifier "login.email".
    if (index > 0) {
        described += " (index " + std::to_string(index) + ")";
    }
    return described;
}

}  // namespace automation
