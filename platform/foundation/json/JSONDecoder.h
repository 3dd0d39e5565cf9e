#pragma once

#include "foundation/json/KeyedDecodingContainer.h"
#include "foundation/text/Data.h"

namespace foundation {

// Decodes a record from JSON, with the platform decoder's default settings. A record
// provides `static Record decode(const KeyedDecodingContainer&)`. Throws CodingError:
// dataCorrupted when the data is not JSON, typeMismatch when it is not an object, and
// whatever the record's own reads throw.
class JSONDecoder {
  public:
    template <class T>
    T decode(const Data& data) const {
        return T::decode(container(data));
    }

  private:
    static KeyedDecodingContainer container(const Data& data);
};

}  // namespace foundation
