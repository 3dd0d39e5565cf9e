#pragma once

#include <cstddef>
#include <string>

#include "coregraphics/Geometry.h"
#include "foundation/json/JSONValue.h"

namespace automation {

// A request object (or an object inside one, such as a wait's condition), read strictly:
// a required key that is missing, or any key of the wrong type, is a RequestError naming it.
class Request {
  public:
    explicit Request(const foundation::JSONValue& object);
    // One line of the channel; a line that is not a JSON object is a RequestError.
    static foundation::JSONValue parse(const std::string& line);
    // Text from a request or the screen as an error answer quotes it: in JSON quotes, cut
    // to a readable length.
    static std::string quote(const std::string& text);

    const foundation::JSONValue& object() const { return object_; }
    bool has(const char* key) const { return object_.contains(key); }

    std::string string(const char* key) const;
    bool boolean(const char* key) const;
    // A number within [minimum, maximum]; the fallback when the key is absent.
    double number(const char* key, double fallback, double minimum, double maximum) const;
    // A whole number within [minimum, maximum]; the fallback when the key is absent.
    std::size_t count(const char* key, std::size_t fallback, std::size_t minimum,
                      std::size_t maximum) const;
    // [x, y] in window points.
    coregraphics::Point point(const char* key) const;
    // An object, as a request of its own.
    Request nested(const char* key) const;

  private:
    const foundation::JSONValue& required(const char* key) const;

    const foundation::JSONValue& object_;
};

}  // namespace automation
