/*
 * Checks that Console::print joins its arguments into one captured line per call, with single
 * spaces between them. It also checks that Error builds its localized description, full
 * description and user-info text from a domain, a code and an optional user-info map.
 */
#include <gtest/gtest.h>

#include "foundation/objects/Console.h"
#include "foundation/objects/Error.h"

namespace {

TEST(ConsoleTest, JoinsItemsWithOneSpace) {
    foundation::Console::Capture capture;
    foundation::Console::print("Unexpected response from the server. Status Code:", 500);
    foundation::Console::print("alone");
    EXPECT_EQ(capture.lines(),
              (std::vector<std::string>{"Unexpected response from the server. Status Code: 500",
                                        "alone"}));
    foundation::Console::print("alone");
    // count tallies the captured lines that match its text, so two separate prints of alone give
    // 2, and text never printed gives 0.
    EXPECT_EQ(capture.count("alone"), 2u);
    EXPECT_EQ(capture.count("missing"), 0u);
}

TEST(ErrorTest, DescribesDomainCodeAndUserInformation) {
    foundation::Error plain("TestDomain", 7);
    EXPECT_EQ(plain.localizedDescription(),
              "The operation couldn\u2019t be completed. (TestDomain error 7.)");
    EXPECT_EQ(plain.description(),
              "Error Domain=TestDomain Code=7 \"The operation couldn\u2019t be completed. "
              "(TestDomain error 7.)\"");
    EXPECT_EQ(plain.userInfoDescription(), "{}");

    // With a localized-description entry, that text replaces the generic message and description
    // gains a UserInfo part; without one, userInfoDescription is just {}.
    foundation::Error timedOut(
        "NSURLErrorDomain", -1001,
        {{foundation::Error::localizedDescriptionKey, "The request timed out."}});
    EXPECT_EQ(timedOut.localizedDescription(), "The request timed out.");
    EXPECT_EQ(timedOut.description(),
              "Error Domain=NSURLErrorDomain Code=-1001 \"The request timed out.\" "
              "UserInfo={NSLocalizedDescription=The request timed out.}");
    EXPECT_EQ(timedOut.userInfoDescription(),
              "{\n    NSLocalizedDescription = \"The request timed out.\";\n}");
}

}  // namespace
