/*
 * Reads a channel line into a JSON object and gives typed access to its keys, turning every bad
 * input into a RequestError whose message is the sentence of the error answer. parse produces the
 * value, and a Request holds only a reference to it, so that value must outlive the Request and
 * every nested Request taken from it. string, boolean, point and nested need their key to be
 * present; number and count fall back when their key is absent.
 */
#include "automation/Request.h"

#include <cmath>
#include <cstdint>
#include <sstream>

#include "automation/RequestError.h"
#include "foundation/json/JSONSerialization.h"
#include "foundation/objects/Error.h"
#include "foundation/text/Data.h"

namespace automation {

namespace {

// Gives, for example, "\"text\" must be a string."
RequestError wrongType(const char* key, const char* kind) {
    return RequestError(std::string("\"") + key + "\" must be " + kind + ".");
}

}  // namespace

Request::Request(const foundation::JSONValue& object) : object_(object) {
    if (!object_.is_object()) {
        throw RequestError("Expected a JSON object.");
    }
}

foundation::JSONValue Request::parse(const std::string& line) {
    foundation::JSONValue value;
    try {
        // The platform's reader: the whole line, nesting bounded, any failure one error.
        value = foundation::JSONSerialization::jsonObject(foundation::Data(line));
    } catch (const foundation::Error&) {
        // Every parse failure gives the same sentence; the reader's own detail is not passed on.
        throw RequestError("The request is not valid JSON.");
    }
    if (!value.is_object()) {
        throw RequestError("The request is not a JSON object.");
    }
    return value;
}

std::string Request::quote(const std::string& text) {
    constexpr std::size_t quotedLength = 200;
    // A cut may split a character; the replacement character stands for its bytes.
    return foundation::JSONValue(text.substr(0, quotedLength))
        .dump(-1, ' ', false, foundation::JSONValue::error_handler_t::replace);
}

const foundation::JSONValue& Request::required(const char* key) const {
    const auto found = object_.find(key);
    if (found == object_.end()) {
        throw RequestError(std::string("The request lacks \"") + key + "\".");
    }
    return *found;
}

std::string Request::string(const char* key) const {
    const auto& value = required(key);
    if (!value.is_string()) {
        throw wrongType(key, "a string");
    }
    return value.get<std::string>();
}

bool Request::boolean(const char* key) const {
    const auto& value = required(key);
    if (!value.is_boolean()) {
        throw wrongType(key, "true or false");
    }
    return value.get<bool>();
}

double Request::number(const char* key, double fallback, double minimum, double maximum) const {
    if (!has(key)) {
        return fallback;
    }
    // A key that is present but null still counts as present here, so it gives an error rather
    // than the fallback.
    const auto& value = object_.at(key);
    const double number = value.is_number() ? value.get<double>() : NAN;
    // A value that is not a number becomes NaN, and every comparison with NaN is false, so one
    // test rejects both wrong types and out-of-range numbers; with the range 0 to 60, the string
    // "5" and the number 61 both fail.
    if (!(number >= minimum && number <= maximum)) {
        std::ostringstream message;
        message << '"' << key << "\" must be a number from " << minimum << " to " << maximum << '.';
        throw RequestError(message.str());
    }
    return number;
}

std::size_t Request::count(const char* key, std::size_t fallback, std::size_t minimum,
                           std::size_t maximum) const {
    if (!has(key)) {
        return fallback;
    }
    const auto& value = object_.at(key);
    // Parsed text holds a whole number as unsigned when it is not negative.
    const bool whole =
        value.is_number_unsigned() || (value.is_number_integer() && value.get<std::int64_t>() >= 0);
    // Short-circuiting means the value is read as unsigned only once it is known to be whole and
    // not negative. The integer -1 and the float 2.0 both fail, and so does 1000001 when the
    // maximum is 1'000'000.
    if (!whole || value.get<std::uint64_t>() < minimum || value.get<std::uint64_t>() > maximum) {
        throw RequestError(std::string("\"") + key + "\" must be a whole number from " +
                           std::to_string(minimum) + " to " + std::to_string(maximum) + ".");
    }
    return value.get<std::size_t>();
}

coregraphics::Point Request::point(const char* key) const {
    const auto& value = required(key);
    const bool numbers =
        value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number();
    if (!numbers) {
        throw wrongType(key, "a point [x, y]");
    }
    return {value[0].get<double>(), value[1].get<double>()};
}

Request Request::nested(const char* key) const {
    const auto& value = required(key);
    if (!value.is_object()) {
        throw wrongType(key, "an object");
    }
    // The nested request refers into this request's value and does not copy it.
    return Request(value);
}

}  // namespace automation
