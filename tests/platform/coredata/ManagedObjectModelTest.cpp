/*
 * Tests that ManagedObjectModel::load reads a model file's name and entity names and gives it a
 * version hash. The hash changes with the entities but not with the name or the file's layout.
 * Malformed text, or a file that does not exist, gives a null model and a non-empty reason. The
 * fixture writes each text to a file in a temporary folder before loading it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "coredata/ManagedObjectModel.h"
#include "platform/support/TemporaryDirectory.h"

namespace {

using coredata::ManagedObjectModel;

class ManagedObjectModelTest : public ::testing::Test {
  protected:
    // Each call overwrites the same Test.model file, so one test can load several models in turn;
    // on failure the result is null and reason says why.
    std::shared_ptr<ManagedObjectModel> load(const std::string& text, std::string& reason) {
        auto path = folder.path() / "Test.model";
        std::ofstream(path) << text;
        return ManagedObjectModel::load(path, reason);
    }
    testsupport::TemporaryDirectory folder;
};

TEST_F(ManagedObjectModelTest, ReadsNameAndEntities) {
    std::string reason;
    auto empty = load(R"({"name": "FenwoIos", "entities": []})", reason);
    ASSERT_TRUE(empty) << reason;
    EXPECT_EQ(empty->name(), "FenwoIos");
    EXPECT_TRUE(empty->entityNames().empty());

    auto two =
        load(R"({"name": "Other", "entities": [{"name": "Event"}, {"name": "Friend"}]})", reason);
    ASSERT_TRUE(two) << reason;
    EXPECT_EQ(two->entityNames(), (std::vector<std::string>{"Event", "Friend"}));
    // A model with two entities and one with none must not share a hash.
    EXPECT_NE(two->versionHash(), empty->versionHash());

    // The version follows the entities, not the name or the layout of the file.
    auto renamed = load("{\"entities\": [],\n \"name\": \"Renamed\"}", reason);
    ASSERT_TRUE(renamed) << reason;
    EXPECT_EQ(renamed->versionHash(), empty->versionHash());
}

TEST_F(ManagedObjectModelTest, RefusesWhatIsNoModel) {
    // Each text breaks one rule: empty, not JSON, a top-level array, no name, an empty name, a
    // non-string name, no entities, entities as an object, an entity that is no object, an entity
    // without a name, and a name used twice.
    const char* texts[] = {
        "",
        "not json",
        "[]",
        R"({"entities": []})",
        R"({"name": "", "entities": []})",
        R"({"name": 3, "entities": []})",
        R"({"name": "FenwoIos"})",
        R"({"name": "FenwoIos", "entities": {}})",
        R"({"name": "FenwoIos", "entities": ["Event"]})",
        R"({"name": "FenwoIos", "entities": [{"title": "Event"}]})",
        R"({"name": "FenwoIos", "entities": [{"name": "Event"}, {"name": "Event"}]})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        std::string reason;
        // The reason declared here is fresh on each pass, so a reason left by an earlier text
        // cannot satisfy the next check.
        EXPECT_FALSE(load(text, reason));
        EXPECT_FALSE(reason.empty());
    }
    std::string reason;
    // A path with no file behind it fails the same way, with a reason, instead of throwing.
    EXPECT_FALSE(ManagedObjectModel::load(folder.path() / "Missing.model", reason));
    EXPECT_FALSE(reason.empty());
}

}  // namespace
