/*
 * Looks up a request's header by case-insensitive name, giving the first match in arrival order,
 * and parses the body as JSON without throwing, giving none when it does not parse.
 */
#include "platform/support/BackendRequest.h"

#include <strings.h>

namespace testsupport {

std::optional<std::string> BackendRequest::header(const std::string& name) const {
    for (const auto& [field, value] : headers) {
        if (strcasecmp(field.c_str(), name.c_str()) == 0) {
            return value;
        }
    }
    return std::nullopt;
}

std::optional<foundation::JSONValue> BackendRequest::json() const {
    // Parsing with no callback and exceptions off yields a discarded value instead of throwing
    // when the body is not JSON.
    foundation::JSONValue value = foundation::JSONValue::parse(body, nullptr, false);
    if (value.is_discarded()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace testsupport
