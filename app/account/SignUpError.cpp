/*
 * Maps SignUpError to and from a keyed container under its one key, "message".
 */
#include "account/SignUpError.h"

SignUpError SignUpError::decode(const foundation::KeyedDecodingContainer& container) {
    return SignUpError{container.decode<std::string>(CodingKeys::message)};
}

void SignUpError::encode(foundation::KeyedEncodingContainer& container) const {
    container.encode(message, CodingKeys::message);
}
