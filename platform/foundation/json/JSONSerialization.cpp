/*
 * Writes JSON values as text with a recursive Writer and reads text into values through the JSON
 * library. Every failure is an Error built by readError or writeError, each with a fixed localized
 * description and a specific debug description. Writing checks the top level, then walks the value
 * depth-first, escaping strings itself and writing whole floating-point numbers as integers.
 * Reading refuses empty data and NUL bytes before parsing, stops at a depth limit through the
 * parser callback, and applies the fragments rule last.
 */
#include "foundation/json/JSONSerialization.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "foundation/objects/Error.h"
#include "foundation/text/String.h"

namespace foundation {

namespace {

constexpr const char* cocoaErrorDomain = "NSCocoaErrorDomain";
constexpr const char* debugDescriptionKey = "NSDebugDescription";
constexpr long readCorruptCode = 3840;
constexpr long writeInvalidCode = 3852;
// Deeper text is refused rather than built, so that nothing later recurses without bound.
constexpr int maximumDepth = 512;

// Both error builders put the specific reason under the debug-description key, and JSONEncoder
// reads it back from there for its CodingError message.
Error readError(const std::string& detail) {
    return Error(cocoaErrorDomain, readCorruptCode,
                 {{Error::localizedDescriptionKey,
                   "The data couldn\u2019t be read because it isn\u2019t in the correct format."},
                  {debugDescriptionKey, detail}});
}

Error writeError(const std::string& detail) {
    return Error(
        cocoaErrorDomain, writeInvalidCode,
        {{Error::localizedDescriptionKey,
          "The data couldn\u2019t be written because it isn\u2019t in the correct format."},
         {debugDescriptionKey, detail}});
}

class Writer {
  public:
    explicit Writer(bool pretty) : pretty_(pretty) {}

    // The text is moved out of out_, so a Writer gives its text once; a second call would start
    // from an unspecified buffer.
    std::string text(const JSONValue& value) {
        write(value, 0);
        return std::move(out_);
    }

  private:
    void write(const JSONValue& value, int depth) {
        switch (value.type()) {
            case JSONValue::value_t::null:
                out_ += "null";
                break;
            case JSONValue::value_t::boolean:
                out_ += value.get<bool>() ? "true" : "false";
                break;
            // Integers go through the library's own dump, which prints them exactly, so a large
            // 64-bit value is not rounded by passing through double.
            case JSONValue::value_t::number_integer:
            case JSONValue::value_t::number_unsigned:
                out_ += value.dump();
                break;
            case JSONValue::value_t::number_float:
                writeNumber(value.get<double>());
                break;
            case JSONValue::value_t::string:
                writeString(value.get_ref<const std::string&>());
                break;
            case JSONValue::value_t::array:
                writeContainer(value, depth, '[', ']');
                break;
            case JSONValue::value_t::object:
                writeContainer(value, depth, '{', '}');
                break;
            // Binary and discarded values have no JSON text form, so writing one fails like any
            // other invalid input.
            case JSONValue::value_t::binary:
            case JSONValue::value_t::discarded:
                throw writeError("Invalid type in JSON write");
        }
    }

    void writeContainer(const JSONValue& container, int depth, char open, char close) {
        out_ += open;
        if (pretty_) {
            out_ += '\n';
        }
        const char* separator = "";
        // The separator is empty before the first item. An empty container is therefore "[]" when
        // compact, and when pretty it is the bracket, two line breaks, the indent and the closing
        // bracket.
        for (const auto& item : container.items()) {
            out_ += separator;
            separator = pretty_ ? ",\n" : ",";
            indent(depth + 1);
            // Object items are written as key, then value; array items have no key, so only the
            // value is written.
            if (container.is_object()) {
                writeString(item.key());
                out_ += pretty_ ? " : " : ":";
            }
            write(item.value(), depth + 1);
        }
        if (pretty_) {
            out_ += '\n';
            indent(depth);
        }
        out_ += close;
    }

    void writeNumber(double number) {
        // NaN and the infinities have no JSON spelling, so they throw rather than produce invalid
        // text.
        if (!std::isfinite(number)) {
            throw writeError("Invalid number value in JSON write");
        }
        // Whole numbers are written without a fraction, as the platform writes them.
        if (number == std::trunc(number) && std::fabs(number) < 1e15) {
            out_ += std::to_string(static_cast<long long>(number));
        } else {
            out_ += JSONValue(number).dump();
        }
    }

    void writeString(const std::string& text) {
        // The whole string is checked first, so invalid text throws before its opening quote is
        // written; object keys come through here too and get the same check.
        if (!String::isValidUTF8(text)) {
            throw writeError("Invalid string (not UTF-8) in JSON write");
        }
        out_ += '"';
        for (char c : text) {
            switch (c) {
                case '"':
                    out_ += "\\\"";
                    break;
                case '\\':
                    out_ += "\\\\";
                    break;
                // A forward slash is written as a backslash and a slash, a form JSON allows and
                // readers take back as a plain slash.
                case '/':
                    out_ += "\\/";
                    break;
                case '\b':
                    out_ += "\\b";
                    break;
                case '\f':
                    out_ += "\\f";
                    break;
                case '\n':
                    out_ += "\\n";
                    break;
                case '\r':
                    out_ += "\\r";
                    break;
                case '\t':
                    out_ += "\\t";
                    break;
                default:
                    if (static_cast<unsigned char>(c) < 0x20) {
                        char escaped[8];
                        std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                        out_ += escaped;
                    } else {
                        out_ += c;
                    }
            }
        }
        out_ += '"';
    }

    void indent(int depth) {
        if (pretty_) {
            out_.append(static_cast<std::size_t>(depth) * 2, ' ');
        }
    }

    const bool pretty_;
    std::string out_;
};

}  // namespace

Data JSONSerialization::data(const JSONValue& object, WritingOptions options) {
    // Only an object or an array may be the top level, even though jsonObject can read a bare
    // value with fragmentsAllowed.
    if (!object.is_object() && !object.is_array()) {
        throw writeError("Invalid top-level type in JSON write");
    }
    // Any option other than prettyPrinted gives compact text.
    return Data(Writer(options == WritingOptions::prettyPrinted).text(object));
}

JSONValue JSONSerialization::jsonObject(const Data& data, ReadingOptions options) {
    // Checked before parsing so that empty input gets its own message rather than the library's
    // end-of-input error.
    if (data.empty()) {
        throw readError("Unable to parse empty data.");
    }
    // JSON text never holds a raw NUL byte, but the library takes one as the end of its
    // input and would accept what came before it: "[1]", then a NUL and anything at all.
    if (data.bytes().find('\0') != std::string::npos) {
        throw readError("Unescaped control character in JSON text.");
    }
    // When the callback returns false, the library skips that part of the input instead of
    // throwing, so the depth failure is recorded in tooDeep and checked after parse returns.
    bool tooDeep = false;
    JSONValue value;
    try {
        // The whole of the bytes, by their length; only whitespace may follow the value.
        value = JSONValue::parse(data.bytes().begin(), data.bytes().end(),
                                 [&](int depth, JSONValue::parse_event_t event, JSONValue&) {
                                     const bool opens =
                                         event == JSONValue::parse_event_t::object_start ||
                                         event == JSONValue::parse_event_t::array_start;
                                     // The outermost container opens at depth 0, so 512 nested
                                     // levels pass and the 513th opening, at depth 512, is
                                     // refused.
                                     if (opens && depth >= maximumDepth) {
                                         tooDeep = true;
                                         return false;
                                     }
                                     return true;
                                 });
    } catch (const JSONValue::exception& error) {
        // Whatever the library refuses (bad syntax, a number beyond double range) is one
        // read error. Its message goes in without the "[json.exception.parse_error.101] " tag.
        std::string detail = error.what();
        // Only the text up to the first "] " is cut, so later brackets in the message stay; a
        // message without the tag is kept whole.
        if (auto tagEnd = detail.find("] "); tagEnd != std::string::npos) {
            detail.erase(0, tagEnd + 2);
        }
        throw readError(detail);
    }
    if (tooDeep) {
        throw readError("Too many nested arrays or dictionaries.");
    }
    // The fragments rule is applied after a full parse, so a bare 5 parses successfully and is
    // then refused when fragments are not allowed.
    if (options == ReadingOptions::none && !value.is_object() && !value.is_array()) {
        throw readError(
            "JSON text did not start with array or object and option to allow fragments not "
            "set.");
    }
    return value;
}

}  // namespace foundation
