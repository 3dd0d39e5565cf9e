/*
 * Declares the response to an HTTP request: it adds a status code and header fields, keyed by name
 * without regard to case, to the base URLResponse. Instances are built through create, which hands
 * each one out as a shared_ptr.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/net/HTTPHeaderFields.h"
#include "foundation/net/URLResponse.h"

namespace foundation {

// The answer to an HTTP request: its status code and header fields.
class HTTPURLResponse : public URLResponse {
  public:
    static std::shared_ptr<HTTPURLResponse> create(URL url, int statusCode,
                                                   HTTPHeaderFields headerFields);

    int statusCode() const { return statusCode_; }
    const HTTPHeaderFields& allHeaderFields() const { return headerFields_; }
    // The field name is matched without regard to case; an absent field gives none, and a field
    // added several times gives its values joined by ", ".
    std::optional<std::string> valueForHTTPHeaderField(const std::string& field) const {
        return headerFields_.value(field);
    }

  private:
    HTTPURLResponse(URL url, int statusCode, HTTPHeaderFields headerFields)
        : URLResponse(std::move(url)),
          statusCode_(statusCode),
          headerFields_(std::move(headerFields)) {}

    int statusCode_;
    HTTPHeaderFields headerFields_;
};

}  // namespace foundation
