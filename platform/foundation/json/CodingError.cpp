/*
 * Builds the text form of a CodingError: the kind's name, then the coding path and the debug
 * description as quoted strings.
 */
#include "foundation/json/CodingError.h"

namespace foundation {

namespace {

const char* kindName(CodingError::Kind kind) {
    switch (kind) {
        case CodingError::Kind::invalidValue:
            return "invalidValue";
        case CodingError::Kind::typeMismatch:
            return "typeMismatch";
        case CodingError::Kind::valueNotFound:
            return "valueNotFound";
        case CodingError::Kind::keyNotFound:
            return "keyNotFound";
        case CodingError::Kind::dataCorrupted:
            break;
    }
    // dataCorrupted breaks out of the switch to this shared return, which also covers a value
    // outside the enum.
    return "dataCorrupted";
}

std::string quoted(const std::string& text) {
    std::string result = "\"";
    for (char c : text) {
        // Only double quotes and backslashes get a backslash before them; every other character,
        // newlines included, is written unchanged.
        if (c == '"' || c == '\\') {
            result += '\\';
        }
        result += c;
    }
    return result + "\"";
}

}  // namespace

std::string CodingError::description() const {
    std::string text = kindName(kind_);
    text += "(codingPath: [";
    // The separator is empty before the first key, so two keys appear as ["a", "b"] with no
    // leading comma.
    const char* separator = "";
    for (const std::string& key : codingPath_) {
        text += separator + quoted(key);
        separator = ", ";
    }
    return text + "], debugDescription: " + quoted(debugDescription_) + ")";
}

}  // namespace foundation
