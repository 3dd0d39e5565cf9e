#pragma once

#include "foundation/json/JSONValue.h"
#include "foundation/text/Data.h"

namespace foundation {

// Converts between JSON data and JSON values, with the platform's rules and text forms.
// Failures throw foundation::Error in the Cocoa error domain.
class JSONSerialization {
  public:
    enum class WritingOptions {
        none,  // compact: no whitespace at all
        // Line breaks, two spaces of indent per level and " : " between key and value.
        prettyPrinted,
    };
    enum class ReadingOptions {
        none,              // the top level must be an object or an array
        fragmentsAllowed,  // any JSON value at the top level
    };

    // The JSON text of an object or array. Throws for another top-level value, a string
    // that is not UTF-8, or a number that is not finite.
    static Data data(const JSONValue& object, WritingOptions options = WritingOptions::none);
    // The value of JSON text in UTF-8, read whole. Throws the read error, and nothing else,
    // for empty data, text that is not JSON (or not UTF-8, or holds a NUL byte), anything
    // but whitespace after the value, a number beyond double range, nesting deeper than 512
    // levels, and, without fragmentsAllowed, a top-level value other than an object or an
    // array.
    static JSONValue jsonObject(const Data& data, ReadingOptions options = ReadingOptions::none);
};

}  // namespace foundation
