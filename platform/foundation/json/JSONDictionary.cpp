/*
 * Reads the members of a JSON object held by value. Each typed getter looks the key up through
 * find and returns none for a missing key and for a value of the wrong type alike, so callers
 * cannot tell the two apart.
 */
#include "foundation/json/JSONDictionary.h"

namespace foundation {

std::optional<JSONDictionary> JSONDictionary::from(const JSONValue& value) {
    if (!value.is_object()) {
        return std::nullopt;
    }
    return JSONDictionary(value);
}

const JSONValue* JSONDictionary::find(const std::string& key) const {
    auto it = object_.find(key);
    // The pointer points into object_ and stays valid only while this dictionary lives unchanged.
    return it == object_.end() ? nullptr : &*it;
}

std::optional<bool> JSONDictionary::boolean(const std::string& key) const {
    const JSONValue* value = find(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (value->is_boolean()) {
        return value->get<bool>();
    }
    if (value->is_number()) {
        const double number = value->get<double>();
        // A number reads as a boolean only when it equals 0 or 1 exactly: 1.0 gives true and 0
        // gives false, while 0.5 or 2 fall through to none.
        if (number == 0 || number == 1) {
            return number == 1;
        }
    }
    return std::nullopt;
}

std::optional<std::string> JSONDictionary::string(const std::string& key) const {
    const JSONValue* value = find(key);
    if (value == nullptr || !value->is_string()) {
        return std::nullopt;
    }
    return value->get<std::string>();
}

std::optional<double> JSONDictionary::number(const std::string& key) const {
    const JSONValue* value = find(key);
    if (value == nullptr || !value->is_number()) {
        return std::nullopt;
    }
    return value->get<double>();
}

std::optional<JSONValue> JSONDictionary::value(const std::string& key) const {
    const JSONValue* value = find(key);
    if (value == nullptr) {
        return std::nullopt;
    }
    // A copy of the member is returned, so a JSON null gives a present optional holding null,
    // unlike the typed getters.
    return *value;
}

std::string JSONDictionary::description() const {
    if (object_.empty()) {
        return "[:]";
    }
    // Text that is not UTF-8 is shown with replacement characters rather than refused.
    constexpr auto replaceInvalid = JSONValue::error_handler_t::replace;
    std::string text = "[";
    const char* separator = "";
    // items() walks the object in the library's key order, which gives the description its sorted
    // keys.
    for (const auto& [key, value] : object_.items()) {
        text += separator;
        separator = ", ";
        // The key is wrapped as a JSON string so that it is quoted and escaped like the values; an
        // indent of -1 gives compact output.
        text += JSONValue(key).dump(-1, ' ', false, replaceInvalid);
        text += ": ";
        text += value.dump(-1, ' ', false, replaceInvalid);
    }
    return text + "]";
}

}  // namespace foundation
