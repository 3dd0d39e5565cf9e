/*
 * Encodes a JSON value through JSONSerialization and turns its Error into a CodingError of kind
 * invalidValue with an empty coding path.
 */
#include "foundation/JSONEncoder.h"

#include "foundation/CodingError.h"
#include "foundation/Error.h"
#include "foundation/JSONSerialization.h"

namespace foundation {

Data JSONEncoder::data(const JSONValue& object) {
    try {
        return JSONSerialization::data(object);
    } catch (const Error& error) {
        // The user info's debug description is used when it is present, and the localized
        // description otherwise.
        const auto detail = error.userInfo().find("NSDebugDescription");
        throw CodingError(
            CodingError::Kind::invalidValue, {},
            detail == error.userInfo().end() ? error.localizedDescription() : detail->second);
    }
}

}  // namespace foundation
