#include <gtest/gtest.h>

#include <fstream>

#include "foundation/storage/FileLocations.h"
#include "platform/support/ScopedEnvironment.h"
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

// The app's data is the person's alone: the directory it makes is closed to others.
TEST(FileLocationsTest, TheDataDirectoryIsMadeForItsOwnerOnly) {
    testsupport::TemporaryDirectory temporary;
    testsupport::ScopedEnvironment xdg("XDG_DATA_HOME", temporary.path().c_str());
    const auto directory = foundation::FileLocations::dataDirectory();
    EXPECT_EQ(directory, temporary.path() / "fenwo");
    EXPECT_EQ(std::filesystem::status(directory).permissions(), std::filesystem::perms::owner_all);
}

// Where no directory can be made, the path is still given: what is written there fails
// and says so, and the app goes on.
TEST(FileLocationsTest, ADataDirectoryThatCannotBeMadeIsStillNamed) {
    testsupport::TemporaryDirectory temporary;
    const auto file = temporary.path() / "fenwo";
    std::ofstream(file) << "a file where the directory would be";
    {
        testsupport::ScopedEnvironment xdg("XDG_DATA_HOME", temporary.path().c_str());
        EXPECT_EQ(foundation::FileLocations::dataDirectory(), file);
    }
    // A home that cannot hold directories.
    testsupport::ScopedEnvironment noXDG("XDG_DATA_HOME", nullptr);
    testsupport::ScopedEnvironment home("HOME", file.c_str());
    EXPECT_EQ(foundation::FileLocations::dataDirectory(), file / ".local/share/fenwo");
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
}

TEST(FileLocationsTest, ExecutableDirectoryHoldsTheRunningProgram) {
    auto directory = foundation::FileLocations::executableDirectory();
    EXPECT_TRUE(std::filesystem::exists(directory / "test_foundation"));
}

}  // namespace
