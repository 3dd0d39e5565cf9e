#pragma once

#include <string>

#include "foundation/json/KeyedDecodingContainer.h"
#include "foundation/json/KeyedEncodingContainer.h"

// The body of a forgot-password request: {"email": "..."}.
struct ForgotPasswordRequest {
    // The record's one coding key and its name in the coded form.
    struct CodingKeys {
        static constexpr const char* email = "email";
    };

    const std::string email;

    void encode(foundation::KeyedEncodingContainer& container) const;
    static ForgotPasswordRequest decode(const foundation::KeyedDecodingContainer& container);
};
