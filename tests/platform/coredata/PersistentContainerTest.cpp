/*
 * Tests PersistentContainer, whose loadPersistentStores creates or opens a SQLite store file under
 * the data directory for the model found in the main bundle. The tests cover reloading, saving and
 * reopening a view context's changes, and the CocoaError codes and userInfo reported when the
 * model, the store file or the data directory cannot be used. Each test points FileLocations at
 * its own temporary folder in SetUp, before any container is created, and TearDown resets that
 * folder and the bundle resource path. The load helper gathers what the completion callback
 * reports, and Connection opens the store file a second time to hold locks or read its metadata
 * table directly.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "coredata/CocoaError.h"
#include "coredata/PersistentContainer.h"
#include "foundation/storage/Bundle.h"
#include "foundation/storage/FileLocations.h"
#include "foundation/text/Data.h"
#include "platform/support/TemporaryDirectory.h"

namespace {

using coredata::CocoaError;
using coredata::PersistentContainer;
using coredata::PersistentStore;
using foundation::Error;

// Counts callback runs so tests can require exactly one per load, including failed loads and loads
// of an already loaded store.
struct LoadResult {
    int calls = 0;
    std::filesystem::path path;
    std::optional<Error> error;
};

// The lambda captures result by reference and result is returned right away, so this only works
// because the callback runs before loadPersistentStores returns; every test checks calls == 1
// straight after.
LoadResult load(PersistentContainer& container) {
    LoadResult result;
    container.loadPersistentStores(
        [&](const coredata::StoreDescription& description, const std::optional<Error>& error) {
            ++result.calls;
            result.path = description.path();
            result.error = error;
        });
    return result;
}

// A second connection to the store file, as another process would open it.
class Connection {
  public:
    explicit Connection(const std::filesystem::path& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &database_), SQLITE_OK);
    }
    ~Connection() { sqlite3_close(database_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Returns the raw SQLite result code, so tests can assert SQLITE_OK or hold a lock with BEGIN
    // EXCLUSIVE.
    int execute(const char* sql) { return sqlite3_exec(database_, sql, nullptr, nullptr, nullptr); }
    // Reads one row of the store's metadata table by key, bypassing the container; nullopt means
    // no row has that key.
    std::optional<std::string> metadataValue(const std::string& key) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(database_, "SELECT Z_VALUE FROM Z_STOREMETADATA WHERE Z_KEY = ?1", -1,
                           &statement, nullptr);
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::optional<std::string> value;
        if (sqlite3_step(statement) == SQLITE_ROW) {
            // The column text is copied into the std::string before sqlite3_finalize releases it.
            value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
        return value;
    }

  private:
    sqlite3* database_ = nullptr;
};

class PersistentContainerTest : public ::testing::Test {
  protected:
    // The store path comes from this directory, so the tests never touch the real data directory.
    void SetUp() override { foundation::FileLocations::setDataDirectory(data()); }
    // Both settings are global, so they are reset here to keep them out of the next test.
    void TearDown() override {
        foundation::FileLocations::setDataDirectory({});
        foundation::Bundle::setMainResourcePath({});
    }

    std::filesystem::path data() const { return folder.path() / "data"; }
    std::filesystem::path storePath() const { return data() / "FenwoIos.sqlite"; }
    // A bundle of our own whose model file holds the given text.
    void useModel(const std::string& text) {
        auto resources = folder.path() / "resources";
        std::filesystem::create_directories(resources);
        // Overwrites any model written before, so successive cases in one test each see their own
        // text.
        std::ofstream(resources / "FenwoIos.model") << text;
        foundation::Bundle::setMainResourcePath(resources);
    }

    testsupport::TemporaryDirectory folder;
};

TEST_F(PersistentContainerTest, LoadingCreatesTheStoreFileForTheShippedModel) {
    auto container = PersistentContainer::create("FenwoIos");
    EXPECT_EQ(container->name(), "FenwoIos");
    // Creating a container alone writes nothing; the file appears only on load.
    EXPECT_FALSE(std::filesystem::exists(storePath()));

    auto result = load(*container);
    EXPECT_EQ(result.calls, 1);
    // The streamed description is evaluated only when the expectation fails, that is, when error
    // is set.
    EXPECT_FALSE(result.error) << result.error->description();
    EXPECT_EQ(result.path, storePath());
    EXPECT_TRUE(std::filesystem::is_regular_file(storePath()));

    ASSERT_TRUE(container->managedObjectModel());
    EXPECT_EQ(container->managedObjectModel()->name(), "FenwoIos");
    EXPECT_TRUE(container->managedObjectModel()->entityNames().empty());
    ASSERT_EQ(container->persistentStoreCoordinator()->persistentStores().size(), 1u);
    const auto& metadata =
        container->persistentStoreCoordinator()->persistentStores()[0]->metadata();
    EXPECT_EQ(metadata.at(PersistentStore::modelNameKey), "FenwoIos");
    // The store's metadata ties the file to the model by name and version hash.
    EXPECT_EQ(metadata.at(PersistentStore::modelVersionHashKey),
              container->managedObjectModel()->versionHash());

    // Reads the file itself, showing the metadata was written to disk rather than only kept in
    // memory.
    Connection file(storePath());
    EXPECT_EQ(file.metadataValue(PersistentStore::modelNameKey), "FenwoIos");
}

TEST_F(PersistentContainerTest, LoadingAgainOpensNothingNew) {
    auto container = PersistentContainer::create("FenwoIos");
    ASSERT_FALSE(load(*container).error);
    auto store = container->persistentStoreCoordinator()->persistentStores().at(0);

    // A second load still calls back once and without error, and it keeps the same store object
    // instead of adding one.
    auto again = load(*container);
    EXPECT_EQ(again.calls, 1);
    EXPECT_FALSE(again.error);
    ASSERT_EQ(container->persistentStoreCoordinator()->persistentStores().size(), 1u);
    EXPECT_EQ(container->persistentStoreCoordinator()->persistentStores()[0], store);
}

TEST_F(PersistentContainerTest, WithoutChangesSavingWritesNothing) {
    auto container = PersistentContainer::create("FenwoIos");
    ASSERT_FALSE(load(*container).error);
    auto context = container->viewContext();
    EXPECT_FALSE(context->hasChanges());

    // Another connection holds the file: any write would fail.
    Connection other(storePath());
    // With the exclusive lock held, any write by save would fail as busy, so a save without error
    // proves it wrote nothing.
    ASSERT_EQ(other.execute("BEGIN EXCLUSIVE"), SQLITE_OK);
    EXPECT_FALSE(context->save());
    EXPECT_FALSE(context->hasChanges());
}

TEST_F(PersistentContainerTest, SavedChangesSurviveReopening) {
    {
        auto container = PersistentContainer::create("FenwoIos");
        ASSERT_FALSE(load(*container).error);
        auto context = container->viewContext();
        // The recorded key and value end up as a row of the metadata table, as the later
        // metadataValue check shows.
        context->recordChange("note", "kept");
        EXPECT_TRUE(context->hasChanges());
        auto error = context->save();
        EXPECT_FALSE(error) << error->description();
        EXPECT_FALSE(context->hasChanges());
    }
    Connection file(storePath());
    EXPECT_EQ(file.metadataValue("note"), "kept");

    auto reopened = PersistentContainer::create("FenwoIos");
    ASSERT_FALSE(load(*reopened).error);
    EXPECT_EQ(
        reopened->persistentStoreCoordinator()->persistentStores().at(0)->metadata().at("note"),
        "kept");
    // Values read back from the store do not count as changes.
    EXPECT_FALSE(reopened->viewContext()->hasChanges());
}

TEST_F(PersistentContainerTest, AFailedSaveKeepsItsChangesForTheNextSave) {
    auto container = PersistentContainer::create("FenwoIos");
    ASSERT_FALSE(load(*container).error);
    auto context = container->viewContext();
    context->recordChange("note", "later");

    {
        Connection other(storePath());
        // The lock lasts only for this block; once other is destroyed the second save can succeed.
        ASSERT_EQ(other.execute("BEGIN EXCLUSIVE"), SQLITE_OK);
        auto error = context->save();
        ASSERT_TRUE(error);
        EXPECT_EQ(error->domain(), CocoaError::domain);
        EXPECT_EQ(error->code(), CocoaError::persistentStoreSaveError);
        EXPECT_EQ(error->userInfo().at(CocoaError::filePathKey), storePath().string());
        // The SQLite result code is kept as decimal text, here the busy code caused by the held
        // lock.
        EXPECT_EQ(error->userInfo().at(CocoaError::sqliteErrorKey), std::to_string(SQLITE_BUSY));
        EXPECT_FALSE(error->userInfo().at(CocoaError::reasonKey).empty());
        // A failed save keeps its pending changes, so the save after the block writes them.
        EXPECT_TRUE(context->hasChanges());
    }

    EXPECT_FALSE(context->save());
    EXPECT_FALSE(context->hasChanges());
    EXPECT_EQ(Connection(storePath()).metadataValue("note"), "later");
}

TEST_F(PersistentContainerTest, AContextWithoutAStoreReportsInsteadOfSaving) {
    // This container is never loaded, so its context has no store to save into: it reports
    // coreDataError, keeps its changes and creates no file.
    auto unloaded = PersistentContainer::create("FenwoIos");
    auto context = unloaded->viewContext();
    context->recordChange("note", "nowhere");

    auto error = context->save();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), CocoaError::domain);
    EXPECT_EQ(error->code(), CocoaError::coreDataError);
    EXPECT_FALSE(error->userInfo().at(CocoaError::reasonKey).empty());
    EXPECT_TRUE(context->hasChanges());
    EXPECT_FALSE(std::filesystem::exists(storePath()));
}

TEST_F(PersistentContainerTest, AModelThatCannotBeReadFailsTheLoad) {
    struct Case {
        // A null model points the bundle at a folder this test never creates, so no model file is
        // found.
        const char* model;  // null: no model file at all
        long code;
    };
    // A missing model gives persistentStoreOperationError; text that is not a model, or a model
    // with an empty entity name, gives fileReadCorruptFileError.
    const Case cases[] = {
        {nullptr, CocoaError::persistentStoreOperationError},
        {"garbage", CocoaError::fileReadCorruptFileError},
        {R"({"name": "FenwoIos", "entities": [{"name": ""}]})",
         CocoaError::fileReadCorruptFileError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model ? c.model : "no model");
        if (c.model) {
            useModel(c.model);
        } else {
            foundation::Bundle::setMainResourcePath(folder.path() / "empty");
        }
        auto container = PersistentContainer::create("FenwoIos");
        auto result = load(*container);
        EXPECT_EQ(result.calls, 1);
        ASSERT_TRUE(result.error);
        EXPECT_EQ(result.error->domain(), CocoaError::domain);
        EXPECT_EQ(result.error->code(), c.code);
        // The file path reported is the model's path under the bundle resource path, not the
        // store's path.
        EXPECT_EQ(result.error->userInfo().at(CocoaError::filePathKey),
                  (foundation::Bundle::main()->resourcePath() / "FenwoIos.model").string());
        EXPECT_FALSE(result.error->userInfo().at(CocoaError::reasonKey).empty());
        EXPECT_FALSE(container->managedObjectModel());
        EXPECT_TRUE(container->persistentStoreCoordinator()->persistentStores().empty());
        // A failed model load stops before any store file is made.
        EXPECT_FALSE(std::filesystem::exists(storePath()));
    }
    // With the resource path reset, the reason names the model that was asked for.
    auto missing = PersistentContainer::create("Missing");
    foundation::Bundle::setMainResourcePath({});
    auto result = load(*missing);
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->userInfo().at(CocoaError::reasonKey),
              "Failed to load model named Missing");
}

TEST_F(PersistentContainerTest, AStoreThatCannotBeOpenedFailsTheLoadUntilTheCauseIsGone) {
    struct Case {
        const char* cause;
        std::function<void()> make;
        long code;
        int sqliteResult;
        const char* description;
    };
    // A folder at the store path gives SQLITE_CANTOPEN and an unknown read error; repeated plain
    // text gives SQLITE_NOTADB and a corrupt file error; each case has its own localized
    // description.
    const Case cases[] = {
        {"a folder in the store's place", [&] { std::filesystem::create_directories(storePath()); },
         CocoaError::fileReadUnknownError, SQLITE_CANTOPEN,
         "The file \u201cFenwoIos.sqlite\u201d couldn\u2019t be opened."},
        {"a file that is no database",
         [&] {
             std::ofstream garbage(storePath(), std::ios::binary);
             for (int i = 0; i < 512; ++i) {
                 garbage << "this is not a database ";
             }
         },
         CocoaError::fileReadCorruptFileError, SQLITE_NOTADB,
         "The file \u201cFenwoIos.sqlite\u201d couldn\u2019t be opened because it isn\u2019t in "
         "the correct format."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cause);
        std::filesystem::create_directories(data());
        c.make();
        // For the folder case there are no file contents, so before stays empty and the byte
        // comparison below is skipped.
        auto before =
            foundation::Data::contentsOfFile(storePath()).value_or(foundation::Data()).bytes();
        auto container = PersistentContainer::create("FenwoIos");

        auto result = load(*container);
        EXPECT_EQ(result.calls, 1);
        ASSERT_TRUE(result.error);
        const Error& error = *result.error;
        EXPECT_EQ(error.domain(), CocoaError::domain);
        EXPECT_EQ(error.code(), c.code);
        EXPECT_EQ(error.localizedDescription(), c.description);
        EXPECT_EQ(error.userInfo().at(CocoaError::filePathKey), storePath().string());
        EXPECT_EQ(error.userInfo().at(CocoaError::sqliteErrorKey), std::to_string(c.sqliteResult));
        EXPECT_FALSE(error.userInfo().at(CocoaError::reasonKey).empty());
        // The full description embeds the file path under NSFilePath=, and the userInfo
        // description lists the reason.
        EXPECT_NE(error.description().find("NSFilePath=" + storePath().string()),
                  std::string::npos);
        EXPECT_NE(error.userInfoDescription().find("reason = "), std::string::npos);
        EXPECT_TRUE(container->persistentStoreCoordinator()->persistentStores().empty());
        // What was there is left alone for someone to look at.
        if (!before.empty()) {
            EXPECT_EQ(foundation::Data::contentsOfFile(storePath()).value().bytes(), before);
        }

        std::filesystem::remove_all(storePath());
        // After the cause is removed, the same container loads, so a failed load does not leave it
        // unusable.
        auto retried = load(*container);
        EXPECT_FALSE(retried.error) << retried.error->description();
        EXPECT_EQ(container->persistentStoreCoordinator()->persistentStores().size(), 1u);
        EXPECT_TRUE(std::filesystem::is_regular_file(storePath()));
        // Removing the new store lets the next case start without one.
        std::filesystem::remove_all(storePath());
    }
}

// Damage inside a store file that SQLite still opens: every case fails the load as a
// corrupt file, with the file left as it was, instead of ending the process.
TEST_F(PersistentContainerTest, ADamagedStoreFailsTheLoadAsCorrupt) {
    // A store whose metadata table lacks its constraints, so that the damage can be written.
    const auto withMetadata = [&](const char* rows) {
        // Without column types or NOT NULL, the table accepts nulls, blobs and integer keys, which
        // the container must treat as corruption.
        std::filesystem::create_directories(data());
        Connection file(storePath());
        ASSERT_EQ(file.execute("CREATE TABLE Z_STOREMETADATA (Z_KEY PRIMARY KEY, Z_VALUE)"),
                  SQLITE_OK);
        ASSERT_EQ(file.execute(rows), SQLITE_OK);
    };
    const auto withGarbagePage = [&] {
        std::filesystem::create_directories(data());
        {
            Connection file(storePath());
            // The page size is set before the table is created, so every page of the new file is
            // 512 bytes.
            ASSERT_EQ(file.execute("PRAGMA page_size = 512"), SQLITE_OK);
            ASSERT_EQ(file.execute("CREATE TABLE Z_STOREMETADATA ("
                                   "Z_KEY TEXT PRIMARY KEY NOT NULL, Z_VALUE TEXT NOT NULL)"),
                      SQLITE_OK);
            // 200 rows with 100-character values fill many 512-byte pages, so one data page can be
            // overwritten while the file still opens.
            ASSERT_EQ(file.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                   "FROM n WHERE i < 200) INSERT INTO Z_STOREMETADATA "
                                   "SELECT 'key' || i, printf('%.100c', 'v') FROM n"),
                      SQLITE_OK);
        }
        // Page 3 onwards hold the table's rows; one of them becomes noise.
        std::fstream file(storePath(), std::ios::in | std::ios::out | std::ios::binary);
        // Offset 512 * 4 = 2048 is where page 5 starts, and the loop overwrites all 512 bytes of
        // it.
        file.seekp(512 * 4);
        for (int i = 0; i < 512; ++i) {
            file.put(static_cast<char>(0xA5 ^ (i * 7)));
        }
    };
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a null value", [&] { withMetadata("INSERT INTO Z_STOREMETADATA VALUES ('k', NULL)"); }},
        {"a null key", [&] { withMetadata("INSERT INTO Z_STOREMETADATA VALUES (NULL, 'v')"); }},
        {"a value that is no text",
         [&] { withMetadata("INSERT INTO Z_STOREMETADATA VALUES ('k', x'00ff00')"); }},
        {"a key that is a number",
         [&] { withMetadata("INSERT INTO Z_STOREMETADATA VALUES (42, 'v')"); }},
        {"a page of garbage", withGarbagePage},
    };
    // Every case must fail as corrupt with SQLITE_CORRUPT as the SQLite code, add no store, and
    // leave the file byte for byte as it was before the store file is removed for the next case.
    for (const auto& [cause, make] : cases) {
        SCOPED_TRACE(cause);
        make();
        auto before = foundation::Data::contentsOfFile(storePath()).value().bytes();
        auto container = PersistentContainer::create("FenwoIos");

        auto result = load(*container);
        EXPECT_EQ(result.calls, 1);
        ASSERT_TRUE(result.error);
        EXPECT_EQ(result.error->code(), CocoaError::fileReadCorruptFileError);
        EXPECT_EQ(result.error->userInfo().at(CocoaError::sqliteErrorKey),
                  std::to_string(SQLITE_CORRUPT));
        EXPECT_TRUE(container->persistentStoreCoordinator()->persistentStores().empty());
        EXPECT_EQ(foundation::Data::contentsOfFile(storePath()).value().bytes(), before);
        std::filesystem::remove_all(storePath());
    }
}

TEST_F(PersistentContainerTest, TheStoreIsReadableByItsOwnerOnly) {
    auto container = PersistentContainer::create("FenwoIos");
    ASSERT_FALSE(load(*container).error);
    using std::filesystem::perms;
    // After loading, the store file grants read and write to its owner and nothing to group or
    // others.
    EXPECT_EQ(std::filesystem::status(storePath()).permissions(),
              perms::owner_read | perms::owner_write);
}

TEST_F(PersistentContainerTest, ADataDirectoryThatCannotBeMadeFailsTheLoad) {
    // A regular file where a folder is needed makes the data directory impossible to create.
    std::ofstream(folder.path() / "file") << "in the way";
    foundation::FileLocations::setDataDirectory(folder.path() / "file" / "data");
    auto container = PersistentContainer::create("FenwoIos");

    auto result = load(*container);
    EXPECT_EQ(result.calls, 1);
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->code(), CocoaError::fileReadUnknownError);
    // The reported path is the store's intended path inside the directory that could not be made.
    EXPECT_EQ(result.error->userInfo().at(CocoaError::filePathKey),
              (folder.path() / "file" / "data" / "FenwoIos.sqlite").string());

    // Pointing back at a usable directory lets the same container load and create its store.
    foundation::FileLocations::setDataDirectory(data());
    EXPECT_FALSE(load(*container).error);
    EXPECT_TRUE(std::filesystem::is_regular_file(storePath()));
}

}  // namespace
