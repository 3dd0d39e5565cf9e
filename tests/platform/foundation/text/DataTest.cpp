#include <gtest/gtest.h>

#include <fstream>

#include "foundation/text/Data.h"
#include "platform/support/TemporaryDirectory.h"

namespace {

using foundation::Data;

TEST(DataTest, ReadsAWholeFileOrNothing) {
    testsupport::TemporaryDirectory directory;
    const std::string bytes = std::string("\0\xff", 2) + std::string(40000, 'x');
    std::ofstream(directory.path() / "file", std::ios::binary) << bytes;

    EXPECT_EQ(Data::contentsOfFile(directory.path() / "file"), Data(bytes));
    EXPECT_EQ(Data::contentsOfFile(directory.path() / "missing"), std::nullopt);
    EXPECT_EQ(Data::contentsOfFile(directory.path()), std::nullopt) << "a directory";
}

}  // namespace
