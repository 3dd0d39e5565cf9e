/*
 * Parses the data as JSON of any top-level kind, turns any parse failure into a dataCorrupted
 * CodingError, and wraps the value in a root container with an empty coding path.
 */
#include "foundation/json/JSONDecoder.h"

#include "foundation/json/JSONSerialization.h"
#include "foundation/objects/Error.h"

namespace foundation {

KeyedDecodingContainer JSONDecoder::container(const Data& data) {
    JSONValue value;
    try {
        // Fragments are allowed so that a top level that is not an object reaches the container's
        // constructor and fails there as typeMismatch, not as dataCorrupted.
        value = JSONSerialization::jsonObject(data,
                                              JSONSerialization::ReadingOptions::fragmentsAllowed);
    } catch (const Error&) {
        throw CodingError(CodingError::Kind::dataCorrupted, {},
                          "The given data was not valid JSON.");
    }
    return KeyedDecodingContainer(std::move(value), {});
}

}  // namespace foundation
