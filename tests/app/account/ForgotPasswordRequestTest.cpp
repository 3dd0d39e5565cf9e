/*
 * Checks that the forgot-password request body encodes to a JSON object holding only the email,
 * untrimmed, and decodes back only from that key. It also checks that text which is not valid
 * UTF-8 makes the encoder throw a CodingError.
 */
#include <gtest/gtest.h>

#include "account/ForgotPasswordRequest.h"
#include "foundation/json/CodingError.h"
#include "foundation/json/JSONDecoder.h"
#include "foundation/json/JSONEncoder.h"

namespace {

TEST(ForgotPasswordRequestTest, EncodesToAnObjectWithOnlyTheEmailAsTyped) {
    const auto data = foundation::JSONEncoder().encode(ForgotPasswordRequest{" a b@c "});
    // The spaces inside and around the address go through exactly as typed.
    EXPECT_EQ(data.bytes(), R"({"email":" a b@c "})");
}

TEST(ForgotPasswordRequestTest, DecodesItsOwnFormAndRefusesAnotherKey) {
    const foundation::JSONDecoder decoder;
    EXPECT_EQ(
        decoder.decode<ForgotPasswordRequest>(foundation::Data::fromUTF8(R"({"email":"x@y"})"))
            .email,
        "x@y");
    // A body whose only key is "mail" has no "email" key, so decoding fails.
    EXPECT_THROW(
        decoder.decode<ForgotPasswordRequest>(foundation::Data::fromUTF8(R"({"mail":"x"})")),
        foundation::CodingError);
}

TEST(ForgotPasswordRequestTest, TextThatIsNotUTF8CannotBeEncoded) {
    EXPECT_THROW(foundation::JSONEncoder().encode(ForgotPasswordRequest{"\xff"}),
                 foundation::CodingError);
}

}  // namespace
