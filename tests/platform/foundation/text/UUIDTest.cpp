/*
 * Tests foundation::UUID. A default-constructed value is a fresh random identifier, and uuidString
 * writes it as 36 uppercase hex digits in 8-4-4-4-12 groups. fromString parses that form back, in
 * either case, to an equal value, and returns nullopt for any other length, character or hyphen
 * placement.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/text/UUID.h"

namespace {

using foundation::UUID;

TEST(UUIDTest, TextIsUppercaseHexadecimalInFiveHyphenatedGroups) {
    const std::string text = UUID().uuidString();
    ASSERT_EQ(text.size(), 36u);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Hyphens at indexes 8, 13, 18 and 23 give the 8-4-4-4-12 grouping.
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            EXPECT_EQ(text[i], '-') << text;
        } else {
            EXPECT_NE(std::string("0123456789ABCDEF").find(text[i]), std::string::npos) << text;
        }
    }
    // Index 14 opens the third group and holds the version digit. Index 19 opens the fourth group
    // and holds the variant, which must be one of 8, 9, A or B for the standard variant.
    EXPECT_EQ(text[14], '4') << "random UUIDs are version 4: " << text;
    EXPECT_NE(std::string("89AB").find(text[19]), std::string::npos) << text;
}

// The set drops duplicates, so a size of 1000 means no two of the fresh identifiers collided.
TEST(UUIDTest, FreshIdentifiersDiffer) {
    std::set<std::string> texts;
    for (int i = 0; i < 1000; ++i) {
        texts.insert(UUID().uuidString());
    }
    EXPECT_EQ(texts.size(), 1000u);
}

TEST(UUIDTest, ReadsItsTextFormInEitherCase) {
    const UUID original;
    EXPECT_EQ(UUID::fromString(original.uuidString()), original);

    const std::optional<UUID> lower = UUID::fromString("e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
    ASSERT_TRUE(lower.has_value());
    EXPECT_EQ(lower->uuidString(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    // bytes()[0] comes from the first two hex digits, "e6", parsed case-insensitively.
    EXPECT_EQ(lower->bytes()[0], 0xE6);

    // Refused inputs: an empty string, 35 characters, 37 characters, a non-hex 'G', a hyphen moved
    // one place, and a NUL in the last of 36 places. The last one is built with an explicit length
    // so the NUL is kept.
    for (const std::string& text :
         {std::string(""), std::string("E621E1F8-C36C-495A-93FC-0C247A3E6E5"),
          std::string("E621E1F8-C36C-495A-93FC-0C247A3E6E5F0"),
          std::string("G621E1F8-C36C-495A-93FC-0C247A3E6E5F"),
          std::string("E621E1F8C-36C-495A-93FC-0C247A3E6E5F"),
          std::string("E621E1F8-C36C-495A-93FC-0C247A3E6E5\0", 36)}) {
        EXPECT_EQ(UUID::fromString(text), std::nullopt) << text;
    }
}

}  // namespace
