#pragma once

#include <cstddef>
#include <string>

#include "automation/Request.h"

namespace automation {

// Which element on screen a request means: exactly one of an accessibility identifier, an
// accessibility label or a text (a view's text, a button's title or a field's placeholder),
// and which match in tree order.
struct Selector {
    enum class Kind { identifier, label, text };

    Kind kind = Kind::identifier;
    std::string value;
    std::size_t index = 0;

    // True when the object names any of the three keys.
    static bool presentIn(const Request& request);
    // Reads the selector keys of a request or a condition; a RequestError when it names
    // none or more than one, or a value is of the wrong type.
    static Selector from(const Request& request);

    // For error answers: identifier "login.email" (index 1).
    std::string description() const;
};

}  // namespace automation
