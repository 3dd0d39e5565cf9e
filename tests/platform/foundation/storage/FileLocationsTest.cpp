#include <gtest/gtest.h>

#include "foundation/storage/FileLocations.h"
#include "platform/support/TemporaryDirectory.h"

namespace {

TEST(FileLocationsTest, DataDirectoryCanBePointedElsewhereAndIsCreated) {
    testsupport::TemporaryDirectory temporary;
    auto inside = temporary.path() / "nested" / "data";
    foundation::FileLocations::setDataDirectory(inside);
    EXPECT_EQ(foundation::FileLocations::dataDirectory(), inside);
    EXPECT_TRUE(std::filesystem::is_directory(inside));
    foundation::FileLocations::setDataDirectory({});
    EXPECT_NE(foundation::FileLocations::dataDirectory(), inside);
}

TEST(FileLocationsTest, ExecutableDirectoryHoldsTheRunningProgram) {
    auto directory = foundation::FileLocations::executableDirectory();
    EXPECT_TRUE(std::filesystem::exists(directory / "test_foundation"));
}

}  // namespace
