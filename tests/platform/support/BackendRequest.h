#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/json/JSONValue.h"

namespace testsupport {

// A request as the test backend received it.
struct BackendRequest {
    std::string method;
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The value of the header field (name compared without case), if it came.
    std::optional<std::string> header(const std::string& name) const;
    // The body parsed as JSON, or none when it is not JSON.
    std::optional<foundation::JSONValue> json() const;
};

}  // namespace testsupport
