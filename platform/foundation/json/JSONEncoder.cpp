/*
 * Serializes an encoded object as compact JSON and rethrows any serialization Error as an
 * invalidValue CodingError, with the Error's debug description as the message when it has one and
 * its localized description otherwise.
 */
#include "foundation/json/JSONEncoder.h"

#include "foundation/json/CodingError.h"
#include "foundation/json/JSONSerialization.h"
#include "foundation/objects/Error.h"

namespace foundation {

Data JSONEncoder::data(const JSONValue& object) {
    try {
        return JSONSerialization::data(object);
    } catch (const Error& error) {
        const auto detail = error.userInfo().find("NSDebugDescription");
        throw CodingError(
            CodingError::Kind::invalidValue, {},
            detail == error.userInfo().end() ? error.localizedDescription() : detail->second);
    }
}

}  // namespace foundation
