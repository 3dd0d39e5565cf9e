/*
 * Encodes and decodes the forgot-password body through keyed containers, using CodingKeys::email
 * as the one key in both directions.
 */
#include "account/ForgotPasswordRequest.h"

void ForgotPasswordRequest::encode(foundation::KeyedEncodingContainer& container) const {
    container.encode(email, CodingKeys::email);
}

ForgotPasswordRequest ForgotPasswordRequest::decode(
    const foundation::KeyedDecodingContainer& container) {
    return ForgotPasswordRequest{container.decode<std::string>(CodingKeys::email)};
}
