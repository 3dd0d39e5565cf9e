#pragma once

#include <nlohmann/json.hpp>

namespace foundation {

// A JSON value as the platform's JSON classes take and give it: an object (a string-keyed
// dictionary), an array, a string, a number, a boolean or null.
using JSONValue = nlohmann::json;

}  // namespace foundation
