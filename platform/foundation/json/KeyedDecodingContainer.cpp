/*
 * Decodes the members of one JSON object by key and raises CodingErrors whose paths and messages
 * follow the platform's decoder. Each decode method first calls require, which tells a missing key
 * (keyNotFound, at the container's own path) from a null member (valueNotFound, at the member's
 * path). It then checks the JSON kind and builds a typeMismatch through mismatch and kindOf. A
 * nested container gets a copy of the member and a path extended by its key, so an error deep in a
 * record names every key down to the failing one.
 */
#include "foundation/json/KeyedDecodingContainer.h"

#include <cmath>

namespace foundation {

namespace {

constexpr const char* dictionaryTypeName = "Dictionary<String, Any>";

// How the platform names the kind of JSON value it found.
std::string kindOf(const JSONValue& value) {
    // Integer, unsigned and floating numbers all report as "a number"; every type not listed,
    // including null, binary and discarded, reports as "null".
    switch (value.type()) {
        case JSONValue::value_t::string:
            return "a string";
        case JSONValue::value_t::boolean:
            return "a bool";
        case JSONValue::value_t::number_integer:
        case JSONValue::value_t::number_unsigned:
        case JSONValue::value_t::number_float:
            return "a number";
        case JSONValue::value_t::array:
            return "an array";
        case JSONValue::value_t::object:
            return "a dictionary";
        default:
            return "null";
    }
}

CodingError mismatch(std::vector<std::string> path, const char* typeName, const JSONValue& found) {
    return CodingError(CodingError::Kind::typeMismatch, std::move(path),
                       std::string("Expected to decode ") + typeName + " but found " +
                           kindOf(found) + " instead.");
}

}  // namespace

KeyedDecodingContainer::KeyedDecodingContainer(JSONValue value, std::vector<std::string> codingPath)
    : object_(std::move(value)), codingPath_(std::move(codingPath)) {
    // The constructor checks the kind so that every container holds an object and the finds below
    // only ever search an object.
    if (!object_.is_object()) {
        throw mismatch(codingPath_, dictionaryTypeName, object_);
    }
}

std::vector<std::string> KeyedDecodingContainer::pathTo(const std::string& key) const {
    std::vector<std::string> path = codingPath_;
    path.push_back(key);
    return path;
}

const JSONValue& KeyedDecodingContainer::require(const std::string& key,
                                                 const char* typeName) const {
    auto it = object_.find(key);
    // A missing key reports the container's path without the key, and a null reports the path with
    // it. For example, asking the container nested under "a" for a missing "b" gives the path [a].
    if (it == object_.end()) {
        throw CodingError(CodingError::Kind::keyNotFound, codingPath_,
                          "No value associated with key \"" + key + "\".");
    }
    if (it->is_null()) {
        throw CodingError(CodingError::Kind::valueNotFound, pathTo(key),
                          std::string("Expected ") + typeName + " value but found null instead.");
    }
    return *it;
}

CodingError KeyedDecodingContainer::typeMismatch(const std::string& key, const char* typeName,
                                                 const JSONValue& found) const {
    return mismatch(pathTo(key), typeName, found);
}

// The templated decode uses this when a 64-bit value does not fit a narrower T, such as 300 read
// as std::uint8_t or -1 read as an unsigned type.
CodingError KeyedDecodingContainer::outOfRange(const std::string& key, std::int64_t number) const {
    return CodingError(CodingError::Kind::dataCorrupted, pathTo(key),
                       "Parsed JSON number <" + std::to_string(number) + "> does not fit in Int.");
}

std::string KeyedDecodingContainer::decodeString(const std::string& key) const {
    const JSONValue& value = require(key, "String");
    if (!value.is_string()) {
        throw typeMismatch(key, "String", value);
    }
    return value.get<std::string>();
}

bool KeyedDecodingContainer::decodeBool(const std::string& key) const {
    const JSONValue& value = require(key, "Bool");
    if (!value.is_boolean()) {
        throw typeMismatch(key, "Bool", value);
    }
    return value.get<bool>();
}

double KeyedDecodingContainer::decodeDouble(const std::string& key) const {
    const JSONValue& value = require(key, "Double");
    if (!value.is_number()) {
        throw typeMismatch(key, "Double", value);
    }
    return value.get<double>();
}

std::int64_t KeyedDecodingContainer::decodeInteger(const std::string& key) const {
    const JSONValue& value = require(key, "Int");
    if (!value.is_number()) {
        throw typeMismatch(key, "Int", value);
    }
    // The library stores non-negative integers as unsigned, so 9223372036854775808, one above the
    // int64 maximum, lands here, fails in_range and falls through to the dataCorrupted error.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (std::in_range<std::int64_t>(number)) {
            return static_cast<std::int64_t>(number);
        }
    } else if (value.is_number_integer()) {
        return value.get<std::int64_t>();
    } else {
        // A number written with a fraction or exponent counts when it is whole.
        const double number = value.get<double>();
        // The range is half-open because -2^63 is an int64 while 2^63 is not. A number written as
        // 4.0e0 gives 4, while 2.5 and 1e19 fall through.
        if (number == std::trunc(number) && number >= -0x1p63 && number < 0x1p63) {
            return static_cast<std::int64_t>(number);
        }
    }
    // The message shows the number as the library dumps it, such as <2.5>.
    throw CodingError(CodingError::Kind::dataCorrupted, pathTo(key),
                      "Parsed JSON number <" + value.dump() + "> does not fit in Int.");
}

KeyedDecodingContainer KeyedDecodingContainer::nestedContainer(const std::string& key) const {
    // require runs first, so a missing or null nested member reports keyNotFound or valueNotFound
    // rather than a type mismatch.
    return KeyedDecodingContainer(require(key, dictionaryTypeName), pathTo(key));
}

}  // namespace foundation
