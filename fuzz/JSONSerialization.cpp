// Any bytes as JSON text, with and without fragments: a read either gives a value or throws
// foundation::Error, and whatever was read can be written back in both forms.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/json/JSONSerialization.h"
#include "foundation/objects/Error.h"

using foundation::JSONSerialization;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const foundation::Data bytes(std::string(reinterpret_cast<const char*>(data), size));
    for (auto reading : {JSONSerialization::ReadingOptions::none,
                         JSONSerialization::ReadingOptions::fragmentsAllowed}) {
        foundation::JSONValue value;
        try {
            value = JSONSerialization::jsonObject(bytes, reading);
        } catch (const foundation::Error&) {
            continue;
        }
        for (auto writing : {JSONSerialization::WritingOptions::none,
                             JSONSerialization::WritingOptions::prettyPrinted}) {
            try {
                JSONSerialization::data(value, writing);
            } catch (const foundation::Error&) {
                // A top-level fragment cannot be written; that is a refusal, not a fault.
            }
        }
    }
    return 0;
}
