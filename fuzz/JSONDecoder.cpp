// Any bytes decoded into the records the app reads from JSON: a decode either gives the
// record or throws foundation::CodingError.
#include <cstddef>
#include <cstdint>
#include <string>

#include "account/ForgotPasswordRequest.h"
#include "account/SignUpError.h"
#include "foundation/json/CodingError.h"
#include "foundation/json/JSONDecoder.h"

namespace {

template <class Record>
void decode(const foundation::Data& bytes) {
    try {
        foundation::JSONDecoder().decode<Record>(bytes);
    } catch (const foundation::CodingError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const foundation::Data bytes(std::string(reinterpret_cast<const char*>(data), size));
    decode<SignUpError>(bytes);
    decode<ForgotPasswordRequest>(bytes);
    return 0;
}
