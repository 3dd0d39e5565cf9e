#pragma once

#include "foundation/json/KeyedEncodingContainer.h"
#include "foundation/text/Data.h"

namespace foundation {

// Encodes a record to compact JSON, with the platform encoder's default settings. A record
// provides `void encode(KeyedEncodingContainer&) const`. Throws CodingError (invalidValue)
// for a value JSON cannot carry: text that is not UTF-8, a number that is not finite.
class JSONEncoder {
  public:
    template <class T>
    Data encode(const T& value) const {
        KeyedEncodingContainer container;
        value.encode(container);
        return data(container.object());
    }

  private:
    static Data data(const JSONValue& object);
};

}  // namespace foundation
