#pragma once

#include <string>

#include "foundation/json/KeyedDecodingContainer.h"
#include "foundation/json/KeyedEncodingContainer.h"

// Why the backend refused a sign-up: the body of its 422 answer, {"message": "..."}.
// Decoding requires "message" to be a string and ignores any other member.
struct SignUpError {
    struct CodingKeys {
        static constexpr const char* message = "message";
    };

    const std::string message;

    static SignUpError decode(const foundation::KeyedDecodingContainer& container);
    void encode(foundation::KeyedEncodingContainer& container) const;
};
