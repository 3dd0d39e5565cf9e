#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <atomic>
#include <fstream>
#include <functional>
#include <set>
#include <thread>

#include "foundation/json/JSONValue.h"
#include "foundation/objects/Console.h"
#include "foundation/storage/FileLocations.h"
#include "foundation/storage/UserDefaults.h"
#include "foundation/text/Data.h"
#include "platform/support/TemporaryDirectory.h"

namespace {

using foundation::JSONValue;
using foundation::UserDefaults;

std::size_t filesIn(const std::filesystem::path& directory) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory)) {
        ++count;
    }
    return count;
}

TEST(UserDefaultsTest, KeepsValuesAcrossARestartWithoutSynchronize) {
    testsupport::TemporaryDirectory directory;
    const auto dataDirectory = directory.path() / "fenwo";
    {
        UserDefaults defaults(dataDirectory);
        EXPECT_EQ(defaults.valueForKey("token"), std::nullopt);
        EXPECT_TRUE(defaults.setObject("device-token", "token"));
        EXPECT_TRUE(defaults.setObject(JSONValue{{"a", 1}}, "settings"));
        EXPECT_TRUE(defaults.setObject(2.5, "ratio"));
    }
    // A second instance reads only what is in the file, as the next launch would.
    UserDefaults restarted(dataDirectory);
    EXPECT_EQ(restarted.stringForKey("token"), "device-token");
    EXPECT_EQ(restarted.valueForKey("settings"), (JSONValue{{"a", 1}}));
    EXPECT_EQ(restarted.valueForKey("ratio"), JSONValue(2.5));
    EXPECT_EQ(restarted.stringForKey("ratio"), std::nullopt);
    // Only the one file is left behind: no temporary files.
    EXPECT_EQ(filesIn(dataDirectory), 1u);
    EXPECT_TRUE(std::filesystem::exists(dataDirectory / UserDefaults::fileName));
    // The directory the first save made, and the file, are the owner's alone.
    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(dataDirectory).permissions(), perms::owner_all);
    EXPECT_EQ(std::filesystem::status(dataDirectory / UserDefaults::fileName).permissions(),
              perms::owner_read | perms::owner_write);
}

TEST(UserDefaultsTest, KeepsAChangeWhenTheProcessIsKilledRightAfterIt) {
    testsupport::TemporaryDirectory directory;
    UserDefaults(directory.path()).setObject("before", "access_token");

    const auto program = foundation::FileLocations::executableDirectory() / "SetDefaultAndDie";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execl(program.c_str(), "SetDefaultAndDie", directory.path().c_str(), "access_token",
              "set right before the kill", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    EXPECT_EQ(UserDefaults(directory.path()).stringForKey("access_token"),
              "set right before the kill");
    EXPECT_EQ(filesIn(directory.path()), 1u);
}

TEST(UserDefaultsTest, OverwritesAndRemoves) {
    testsupport::TemporaryDirectory directory;
    UserDefaults defaults(directory.path());
    defaults.setObject("first", "access_token");
    defaults.setObject("second", "access_token");
    defaults.setObject("kept", "token");
    defaults.setObject(nullptr, "token");
    EXPECT_TRUE(defaults.synchronize());

    UserDefaults restarted(directory.path());
    EXPECT_EQ(restarted.stringForKey("access_token"), "second");
    EXPECT_EQ(restarted.valueForKey("token"), std::nullopt);
    restarted.removeObject("access_token");
    EXPECT_EQ(UserDefaults(directory.path()).valueForKey("access_token"), std::nullopt);
}

TEST(UserDefaultsTest, StandardDefaultsReopenInAnotherDirectory) {
    testsupport::TemporaryDirectory first;
    testsupport::TemporaryDirectory second;
    UserDefaults& standard = UserDefaults::standard();
    standard.open(first.path());
    standard.setObject("in first", "token");
    standard.open(second.path());
    EXPECT_EQ(standard.valueForKey("token"), std::nullopt);
    standard.open(first.path());
    EXPECT_EQ(standard.stringForKey("token"), "in first");
}

TEST(UserDefaultsTest, RefusesValuesItCannotStore) {
    testsupport::TemporaryDirectory directory;
    UserDefaults defaults(directory.path());
    EXPECT_FALSE(defaults.setObject("\xff\xfe", "token"));
    EXPECT_FALSE(defaults.setObject("fine", "\xc0"));
    EXPECT_EQ(defaults.valueForKey("token"), std::nullopt);
    EXPECT_TRUE(defaults.setObject("fine", "token"));
    EXPECT_EQ(UserDefaults(directory.path()).stringForKey("token"), "fine");
}

TEST(UserDefaultsTest, StartsEmptyFromADamagedFileAndReplacesIt) {
    testsupport::TemporaryDirectory directory;
    std::ofstream(directory.path() / UserDefaults::fileName) << "{\"token\": \"trunc";
    UserDefaults defaults(directory.path());
    EXPECT_EQ(defaults.valueForKey("token"), std::nullopt);
    defaults.setObject("whole", "token");
    EXPECT_EQ(UserDefaults(directory.path()).stringForKey("token"), "whole");
}

// A file the defaults cannot use is never read whole, never waited on and never lost: it
// is moved aside, beside the file, and the app starts with no values.
TEST(UserDefaultsTest, MovesAsideAFileItCannotReadAndStartsEmpty) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    };
    const auto write = [](std::string bytes) {
        return [bytes](const std::filesystem::path& file) { std::ofstream(file) << bytes; };
    };
    const Case cases[] = {
        {"a FIFO", [](const auto& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         "not a regular file"},
        {"a file over the size limit",
         [](const auto& file) {
             std::ofstream out(file);
             out << R"({"token":")" << std::string(UserDefaults::maximumFileSize, 'x') << "\"}";
         },
         "larger than"},
        {"a number beyond double range", write(R"({"token":"t","n":1e400})"), "not a JSON object"},
        {"damaged JSON", write("{\"token\": \"trunc"), "not a JSON object"},
        {"an array", write(R"(["token"])"), "not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TemporaryDirectory directory;
        const auto file = directory.path() / UserDefaults::fileName;
        const auto aside =
            directory.path() / (std::string(UserDefaults::fileName) + ".unreadable-1");
        // An earlier file moved aside is never overwritten.
        std::ofstream(aside) << "kept";
        c.make(file);
        const auto inode = std::filesystem::status(file).type();

        foundation::Console::Capture console;
        UserDefaults defaults(directory.path());
        EXPECT_EQ(defaults.valueForKey("token"), std::nullopt);
        const auto movedTo =
            directory.path() / (std::string(UserDefaults::fileName) + ".unreadable-2");
        EXPECT_EQ(std::filesystem::status(movedTo).type(), inode);
        EXPECT_EQ(foundation::Data::contentsOfFile(aside), foundation::Data("kept"));
        ASSERT_EQ(console.lines().size(), 1u);
        EXPECT_NE(console.lines()[0].find(c.reason), std::string::npos) << console.lines()[0];
        EXPECT_NE(console.lines()[0].find(movedTo.string()), std::string::npos)
            << console.lines()[0];

        EXPECT_TRUE(defaults.setObject("fresh", "token"));
        EXPECT_EQ(UserDefaults(directory.path()).stringForKey("token"), "fresh");
    }
}

TEST(UserDefaultsTest, RefusesAValueThatWouldMakeTheFileTooLargeToRead) {
    testsupport::TemporaryDirectory directory;
    UserDefaults defaults(directory.path());
    EXPECT_TRUE(defaults.setObject("kept", "token"));
    EXPECT_FALSE(defaults.setObject(std::string(UserDefaults::maximumFileSize, 'x'), "huge"));
    EXPECT_EQ(defaults.valueForKey("huge"), std::nullopt);
    UserDefaults restarted(directory.path());
    EXPECT_EQ(restarted.stringForKey("token"), "kept");
}

// Temporary files of writes that a kill cut short each hold a full copy of the values,
// tokens included; they go when the defaults are opened. Only the defaults' own, and only
// those no write can still be using.
TEST(UserDefaultsTest, RemovesTemporaryFilesThatKillsLeftBehind) {
    testsupport::TemporaryDirectory directory;
    const std::string base = UserDefaults::fileName;
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(10);
    const auto make = [&](const std::string& name, bool stale) {
        std::ofstream(directory.path() / name) << R"({"access_token":"secret"})";
        if (stale) {
            std::filesystem::last_write_time(directory.path() / name, old);
        }
    };
    make(base + ".tmp-a1B2c3", true);
    make(base + ".tmp-ZZZZZZ", true);
    const std::vector<std::string> kept = {
        base + ".tmp-q9W8e7",     // fresh: a write may be under way
        base + ".tmp-abc",        // not the pattern
        base + ".tmp-abcdefg",    // not the pattern
        base + ".tmp-ab.de!",     // not the pattern
        "Other.json.tmp-a1B2c3",  // not ours
        "notes.txt",
    };
    make(kept[0], false);
    for (std::size_t i = 1; i < kept.size(); ++i) {
        make(kept[i], true);
    }

    UserDefaults defaults(directory.path());

    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(directory.path())) {
        left.insert(entry.path().filename().string());
    }
    EXPECT_EQ(left, std::set<std::string>(kept.begin(), kept.end()));
}

TEST(UserDefaultsTest, ReportsAFileItCannotWrite) {
    testsupport::TemporaryDirectory directory;
    std::ofstream(directory.path() / "plain-file") << "x";
    // A directory below a plain file can never be made.
    UserDefaults defaults(directory.path() / "plain-file" / "fenwo");
    EXPECT_TRUE(defaults.setObject("kept in memory", "token"));
    EXPECT_EQ(defaults.stringForKey("token"), "kept in memory");
    EXPECT_FALSE(defaults.synchronize());
}

// A value that cannot be saved stays for the process, and the console says so once, not on
// every change.
TEST(UserDefaultsTest, AFailedSaveKeepsTheValueAndIsReportedOnce) {
    testsupport::TemporaryDirectory directory;
    std::filesystem::create_directory(directory.path() / UserDefaults::fileName);
    UserDefaults defaults(directory.path());
    foundation::Console::Capture console;
    EXPECT_TRUE(defaults.setObject("access-1", "access_token"));
    EXPECT_TRUE(defaults.setObject("device-1", "token"));
    EXPECT_FALSE(defaults.synchronize());
    defaults.removeObject("token");
    EXPECT_EQ(defaults.stringForKey("access_token"), "access-1");
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_EQ(
        console.lines()[0].rfind("The user defaults could not be saved to " +
                                     (directory.path() / UserDefaults::fileName).string() + ": ",
                                 0),
        0u)
        << console.lines()[0];
    EXPECT_NE(console.lines()[0].find("kept in memory until the app ends"), std::string::npos);

    // Once saving works again, a later failure is news again.
    std::filesystem::remove(directory.path() / UserDefaults::fileName);
    EXPECT_TRUE(defaults.synchronize());
    EXPECT_EQ(UserDefaults(directory.path()).stringForKey("access_token"), "access-1");
    std::filesystem::remove(directory.path() / UserDefaults::fileName);
    std::filesystem::create_directory(directory.path() / UserDefaults::fileName);
    defaults.setObject("access-2", "access_token");
    EXPECT_EQ(console.lines().size(), 2u);
}

TEST(UserDefaultsTest, ReadersNeverSeeAPartlyWrittenFile) {
    testsupport::TemporaryDirectory directory;
    UserDefaults defaults(directory.path());
    defaults.setObject("start", "token");
    const auto file = directory.path() / UserDefaults::fileName;

    std::atomic<bool> writing{true};
    std::atomic<int> reads{0};
    std::atomic<int> damaged{0};
    std::thread reader([&] {
        while (writing || reads == 0) {
            const JSONValue value = JSONValue::parse(
                foundation::Data::contentsOfFile(file).value_or(foundation::Data()).bytes(),
                nullptr, false);
            if (!value.is_object() || !value.contains("token")) {
                ++damaged;
            }
            ++reads;
        }
    });
    const std::string large(20000, 'x');
    for (int i = 0; i < 100; ++i) {
        defaults.setObject(large + std::to_string(i), "token");
    }
    writing = false;
    reader.join();
    EXPECT_GT(reads, 0);
    EXPECT_EQ(damaged, 0);
}

TEST(UserDefaultsTest, TakesWritersFromManyThreads) {
    testsupport::TemporaryDirectory directory;
    UserDefaults defaults(directory.path());
    constexpr int threads = 8;
    constexpr int keysPerThread = 20;
    std::vector<std::thread> writers;
    for (int t = 0; t < threads; ++t) {
        writers.emplace_back([&, t] {
            for (int k = 0; k < keysPerThread; ++k) {
                const std::string key = std::to_string(t) + "-" + std::to_string(k);
                defaults.setObject(key, key);
                EXPECT_EQ(defaults.stringForKey(key), key);
            }
        });
    }
    for (auto& writer : writers) {
        writer.join();
    }
    UserDefaults restarted(directory.path());
    for (int t = 0; t < threads; ++t) {
        for (int k = 0; k < keysPerThread; ++k) {
            const std::string key = std::to_string(t) + "-" + std::to_string(k);
            EXPECT_EQ(restarted.stringForKey(key), key);
        }
    }
}

}  // namespace
