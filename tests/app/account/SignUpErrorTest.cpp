/*
 * Checks the JSON decoding and encoding of SignUpError, whose one member is the string message.
 * Decoding takes that member from an object and ignores any others; a missing, null or non-string
 * message, a non-object top level or empty data each throw a CodingError, and the test checks its
 * kind.
 */
#include <gtest/gtest.h>

#include "account/SignUpError.h"
#include "foundation/json/JSONDecoder.h"
#include "foundation/json/JSONEncoder.h"

namespace {

using foundation::CodingError;
using foundation::Data;

TEST(SignUpErrorTest, DecodesAStringMessageAndIgnoresOtherMembers) {
    const auto refusal = foundation::JSONDecoder().decode<SignUpError>(
        Data::fromUTF8(R"({"errors":{"email":["taken"]},"message":"Already taken."})"));
    EXPECT_EQ(refusal.message, "Already taken.");
    // An empty string is still a string and decodes.
    EXPECT_EQ(
        foundation::JSONDecoder().decode<SignUpError>(Data::fromUTF8(R"({"message":""})")).message,
        "");
}

TEST(SignUpErrorTest, RefusesAMessageThatIsNotAString) {
    struct Case {
        const char* body;
        CodingError::Kind kind;
    };
    // null gives valueNotFound rather than typeMismatch, an absent key gives keyNotFound, and an
    // array at the top level is a type mismatch even though it holds the key's name.
    const Case cases[] = {
        {R"({"message":5})", CodingError::Kind::typeMismatch},
        {R"({"message":["taken"]})", CodingError::Kind::typeMismatch},
        {R"({"message":null})", CodingError::Kind::valueNotFound},
        {R"({"error":"taken"})", CodingError::Kind::keyNotFound},
        {R"(["message"])", CodingError::Kind::typeMismatch},
        {"", CodingError::Kind::dataCorrupted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        try {
            foundation::JSONDecoder().decode<SignUpError>(Data::fromUTF8(c.body));
            // Reached only when decode returns instead of throwing.
            ADD_FAILURE() << "decoded";
        } catch (const CodingError& error) {
            EXPECT_EQ(error.kind(), c.kind);
        }
    }
}

TEST(SignUpErrorTest, EncodesItsOneMember) {
    EXPECT_EQ(foundation::JSONEncoder().encode(SignUpError{"Already taken."}),
              Data::fromUTF8(R"({"message":"Already taken."})"));
}

}  // namespace
