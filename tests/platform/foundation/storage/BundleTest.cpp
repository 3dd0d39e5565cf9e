/*
 * Checks Bundle, which maps a resource folder to file paths. The main bundle is the resources
 * folder beside the executable and can be redirected with setMainResourcePath. pathForResource
 * returns a path only for an existing regular file inside the named subfolder. TearDown clears any
 * redirect so that one test's folder does not carry into the next.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "foundation/storage/Bundle.h"
#include "foundation/storage/FileLocations.h"
#include "platform/support/TemporaryDirectory.h"

namespace {

using foundation::Bundle;

// Creates any missing parent folders first, then writes a one-byte file, so the resource exists as
// a regular file.
void touch(const std::filesystem::path& path) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "x";
}

class BundleTest : public ::testing::Test {
  protected:
    void TearDown() override { Bundle::setMainResourcePath({}); }
    testsupport::TemporaryDirectory folder;
};

TEST_F(BundleTest, MainBundleIsTheResourcesFolderBesideTheExecutable) {
    auto main = Bundle::main();
    EXPECT_EQ(main->resourcePath(), foundation::FileLocations::executableDirectory() / "resources");
    // Calling main again gives back the same shared instance, not a fresh bundle.
    EXPECT_EQ(Bundle::main(), main);
    // The build ships the store model with the app.
    EXPECT_EQ(main->pathForResource("FenwoIos", "model"), main->resourcePath() / "FenwoIos.model");
}

TEST_F(BundleTest, MainBundleCanBePointedElsewhereAndBack) {
    auto original = Bundle::main()->resourcePath();
    Bundle::setMainResourcePath(folder.path());
    EXPECT_EQ(Bundle::main()->resourcePath(), folder.path());
    EXPECT_EQ(Bundle::main()->imagesPath(), folder.path() / "images");
    EXPECT_EQ(Bundle::main()->storyboardsPath(), folder.path() / "storyboards");
    EXPECT_EQ(Bundle::main()->nibsPath(), folder.path() / "nibs");
    EXPECT_EQ(Bundle::main()->infoPath(), folder.path() / "Info.json");
    // An empty path clears the redirect, so main is again the resources folder beside the
    // executable.
    Bundle::setMainResourcePath({});
    EXPECT_EQ(Bundle::main()->resourcePath(), original);
}

TEST_F(BundleTest, FindsResourcesThatExistAndNothingElse) {
    touch(folder.path() / "Info.json");
    touch(folder.path() / "storyboards" / "Main.storyboard");
    touch(folder.path() / "nibs" / "FenwoHomeCell.nib");
    touch(folder.path() / "README");
    // A directory with a file-like name, so the lookup must require a regular file rather than
    // anything that exists.
    std::filesystem::create_directories(folder.path() / "images" / "folder.png");
    touch(folder.path() / "secret.png");
    auto bundle = Bundle::create(folder.path());

    struct Case {
        const char* name;
        const char* extension;
        const char* subdirectory;
        std::optional<std::filesystem::path> expected;
    };
    // The ../secret and images/.. cases resolve to the top-level secret.png, which exists, so only
    // the rule against leaving the named folder turns them away; README shows that an empty
    // extension adds no dot.
    const Case cases[] = {
        {"Info", "json", "", folder.path() / "Info.json"},
        {"Main", "storyboard", "storyboards", folder.path() / "storyboards" / "Main.storyboard"},
        {"FenwoHomeCell", "nib", "nibs", folder.path() / "nibs" / "FenwoHomeCell.nib"},
        {"README", "", "", folder.path() / "README"},
        {"Main", "storyboard", "", std::nullopt},  // in another folder
        {"Missing", "storyboard", "storyboards", std::nullopt},
        {"folder", "png", "images", std::nullopt},  // a directory is no resource
        {"", "json", "", std::nullopt},
        {"../secret", "png", "images", std::nullopt},  // names cannot leave their folder
        {"secret", "png", "..", std::nullopt},
        {"secret", "png", "images/..", std::nullopt},
        {"secret", "png", "/", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.subdirectory) + " " + c.name + "." + c.extension);
        EXPECT_EQ(bundle->pathForResource(c.name, c.extension, c.subdirectory), c.expected);
    }
}

}  // namespace
