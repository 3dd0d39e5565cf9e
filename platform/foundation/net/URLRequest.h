#pragma once

#include <optional>
#include <string>

#include "foundation/net/HTTPHeaderFields.h"
#include "foundation/net/URL.h"
#include "foundation/text/Data.h"

namespace foundation {

// A request to load a URL: a value, like the platform's, set up before a task is made
// from it.
class URLRequest {
  public:
    enum class CachePolicy {
        // The protocol's own policy.
        useProtocolCachePolicy,
        reloadIgnoringLocalCacheData,
    };
    static constexpr double defaultTimeoutInterval = 60;

    explicit URLRequest(URL url, CachePolicy cachePolicy = CachePolicy::useProtocolCachePolicy,
                        double timeoutInterval = defaultTimeoutInterval)
        : url(std::move(url)), cachePolicy(cachePolicy), timeoutInterval(timeoutInterval) {}

    // Replaces the field's value.
    void setValue(const std::string& value, const std::string& field) {
        headerFields_.set(field, value);
    }
    // Appends to the field's value (after ", "), or sets it when the request has none.
    void addValue(const std::string& value, const std::string& field) {
        headerFields_.add(field, value);
    }
    std::optional<std::string> valueForHTTPHeaderField(const std::string& field) const {
        return headerFields_.value(field);
    }
    const HTTPHeaderFields& allHTTPHeaderFields() const { return headerFields_; }

    URL url;
    std::string httpMethod = "GET";
    std::optional<Data> httpBody;
    CachePolicy cachePolicy;
    // Seconds the request may stay idle (connecting, or waiting for more of the answer)
    // before it fails as timed out. A value that is not positive means the default.
    double timeoutInterval;

  private:
    HTTPHeaderFields headerFields_;
};

}  // namespace foundation
