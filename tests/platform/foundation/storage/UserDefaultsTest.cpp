#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <atomic>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "foundation/json/JSONValue.h"
#include "foundation/objects/Console.h"
#include "foundation/storage/FileLocations.h"
#include "foundation/storage/UserDefaults.h"
#include "foundation/text/Data.h"
#include "platform/support/TemporaryDirectory.h"
#include "tools/DefaultsChanges.h"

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

std::map<std::string, std::string> storedStrings(const std::filesystem::path& directory) {
    std::map<std::string, std::string> values;
    UserDefaults defaults(directory);
    for (int k = 0; k < defaultschanges::keys; ++k) {
        const std::string key = "key-" + std::to_string(k);
        if (std::optional<std::string> value = defaults.stringForKey(key)) {
            values[key] = *value;
        }
    }
    return values;
}

// Kills a process that changes the defaults without pause, at moments that fall before,
// during and after folds of the journal into the file. Every change it said had returned
// is kept, and no removed key comes back; only the change under way when the kill came may
// be kept or not.
TEST(UserDefaultsTest, KeepsEveryChangeWhenKilledWhileFolding) {
    const auto program =
        foundation::FileLocations::executableDirectory() / "ChangeDefaultsUntilKilled";
    std::mt19937 random(20261212);
    std::uniform_int_distribution<long> changesBeforeKill(1, 1500);
    for (int run = 0; run < 12; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        testsupport::TemporaryDirectory directory;
        int output[2];
        ASSERT_EQ(pipe(output), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            dup2(output[1], STDOUT_FILENO);
            close(output[0]);
            close(output[1]);
            execl(program.c_str(), "ChangeDefaultsUntilKilled", directory.path().c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(output[1]);
        const long killAfter = changesBeforeKill(random);
        long acknowledged = 0;
        bool killed = false;
        std::string pending;
        char buffer[4096];
        ssize_t n = 0;
        // Reads to the end: lines written before the kill still count.
        while ((n = read(output[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
            for (ssize_t i = 0; i < n; ++i) {
                if (buffer[i] == '\n') {
                    EXPECT_EQ(std::stol(pending), acknowledged);
                    ++acknowledged;
                    pending.clear();
                } else {
                    pending += buffer[i];
                }
            }
            if (!killed && acknowledged >= killAfter) {
                kill(pid, SIGKILL);
                killed = true;
            }
        }
        close(output[0]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        const auto kept = storedStrings(directory.path());
        if (kept != defaultschanges::valuesAfter(acknowledged)) {
            EXPECT_EQ(kept, defaultschanges::valuesAfter(acknowledged + 1))
                << "after " << acknowledged << " changes";
        }
        // Reopened, the values are the same again, with the journals folded away. (A kill
        // during a fold's write may leave its temporary file, removed once it is stale.)
        EXPECT_EQ(storedStrings(directory.path()), kept);
        const std::string base = (directory.path() / UserDefaults::fileName).string();
        EXPECT_FALSE(std::filesystem::exists(base + ".journal"));
        EXPECT_FALSE(std::filesystem::exists(base + ".journal-folding"));
    }
}

std::string contentsOf(const std::filesystem::path& file) {
    return foundation::Data::contentsOfFile(file).value_or(foundation::Data()).bytes();
}

void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A kill during a fold leaves the file from before or after the fold, beside the journal
// being folded, the journal of later changes, or both. Each gives the values the changes
// made: a change replayed over a file that has it already gives the same value, and a key
// removed since stays removed.
TEST(UserDefaultsTest, ReplaysTheJournalsAKillDuringAFoldLeaves) {
    testsupport::TemporaryDirectory directory;
    const auto file = directory.path() / UserDefaults::fileName;
    const auto journal = directory.path() / (std::string(UserDefaults::fileName) + ".journal");
    const auto folding =
        directory.path() / (std::string(UserDefaults::fileName) + ".journal-folding");
    {
        UserDefaults defaults(directory.path());
        defaults.setObject("old", "removed");
        defaults.setObject("old", "overwritten");
        defaults.setObject("kept", "kept");
    }
    UserDefaults(directory.path()).valueForKey("kept");  // folds
    const std::string before = contentsOf(file);
    {
        UserDefaults defaults(directory.path());
        defaults.removeObject("removed");
        defaults.setObject("new", "overwritten");
        defaults.setObject("briefly", "added");
        defaults.removeObject("added");
        defaults.setObject("again", "overwritten");
    }
    // The defaults were not reopened since: the journal holds the changes.
    const std::string changes = contentsOf(journal);
    ASSERT_FALSE(changes.empty());
    UserDefaults(directory.path()).valueForKey("kept");
    const std::string after = contentsOf(file);
    ASSERT_NE(after, before);

    const std::size_t middle = changes.find("{", changes.find("{") + 1) - 18;
    struct Case {
        const char* name;
        const std::string& file;
        std::string folding;
        std::string journal;
    };
    const Case cases[] = {
        {"killed before the file was replaced", before, changes, ""},
        {"killed after the file was replaced", after, changes, ""},
        {"later changes beside the journal being folded", before, changes.substr(0, middle),
         changes.substr(middle)},
        {"the same, after the file was replaced", after, changes.substr(0, middle),
         changes.substr(middle)},
        {"killed before a fold began", before, "", changes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(file, c.file);
        std::filesystem::remove(folding);
        std::filesystem::remove(journal);
        if (!c.folding.empty()) {
            writeFile(folding, c.folding);
        }
        if (!c.journal.empty()) {
            writeFile(journal, c.journal);
        }
        UserDefaults defaults(directory.path());
        EXPECT_EQ(defaults.valueForKey("removed"), std::nullopt);
        EXPECT_EQ(defaults.valueForKey("added"), std::nullopt);
        EXPECT_EQ(defaults.stringForKey("overwritten"), "again");
        EXPECT_EQ(defaults.stringForKey("kept"), "kept");
        EXPECT_EQ(contentsOf(file), after);
        EXPECT_EQ(filesIn(directory.path()), 1u);
    }
}

// A record that a kill cut short, or that is damaged, counts for nothing, and neither does
// anything after it; changes made after reopening are kept behind the ones before it.
TEST(UserDefaultsTest, IgnoresATornOrDamagedLastRecord) {
    testsupport::TemporaryDirectory directory;
    const auto journal = directory.path() / (std::string(UserDefaults::fileName) + ".journal");
    const auto file = directory.path() / UserDefaults::fileName;
    {
        UserDefaults defaults(directory.path());
        defaults.setObject("one", "first");
    }
    const std::string complete = contentsOf(journal);
    {
        UserDefaults defaults(directory.path());
        defaults.setObject("two", "later");
    }
    const std::string second = contentsOf(journal);
    ASSERT_EQ(second.size(), complete.size());
    std::string damaged = second;
    damaged[damaged.size() - 5] ^= 1;
    struct Case {
        const char* name;
        std::string tail;
    };
    const Case cases[] = {
        {"cut in the payload", second.substr(0, second.size() - 3)},
        {"cut in the header", second.substr(0, 7)},
        {"a damaged payload", damaged},
        {"a header that is not one", "zzzzzzzz 00000000\n{}"},
        {"a length past the end", "00ffffff 00000000\n{\"later\": \"two\"}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(file);
        writeFile(journal, complete + c.tail);
        {
            UserDefaults defaults(directory.path());
            EXPECT_EQ(defaults.stringForKey("first"), "one");
            EXPECT_EQ(defaults.valueForKey("later"), std::nullopt);
        }
        // With the fold failing (a directory in the file's place), the journal stays and
        // takes the next change after the last complete record.
        std::filesystem::remove(file);
        std::filesystem::create_directory(file);
        writeFile(journal, complete + c.tail);
        {
            foundation::Console::Capture console;
            UserDefaults defaults(directory.path());
            defaults.setObject("three", "third");
        }
        std::filesystem::remove(file);
        UserDefaults reopened(directory.path());
        EXPECT_EQ(reopened.stringForKey("first"), "one");
        EXPECT_EQ(reopened.valueForKey("later"), std::nullopt);
        EXPECT_EQ(reopened.stringForKey("third"), "three");
    }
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

// A journal the defaults cannot use is set aside as the file would be, with one console
// line; the file's values stay.
TEST(UserDefaultsTest, SetsAsideAJournalItCannotRead) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"a FIFO", [](const auto& journal) { ASSERT_EQ(::mkfifo(journal.c_str(), 0600), 0); },
         "not a regular file"},
        // The file and the journals together may not pass the limit.
        {"a journal that would take the whole past the size limit",
         [](const auto& journal) {
             writeFile(journal, std::string(UserDefaults::maximumFileSize - 10, '0'));
         },
         "larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TemporaryDirectory directory;
        const auto journal = directory.path() / (std::string(UserDefaults::fileName) + ".journal");
        UserDefaults(directory.path()).setObject("kept", "token");
        UserDefaults(directory.path()).valueForKey("token");  // folds
        c.make(journal);

        foundation::Console::Capture console;
        UserDefaults defaults(directory.path());
        EXPECT_EQ(defaults.stringForKey("token"), "kept");
        const auto movedTo =
            directory.path() / (std::string(UserDefaults::fileName) + ".journal.unreadable-1");
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(movedTo)));
        ASSERT_EQ(console.lines().size(), 1u);
        EXPECT_NE(console.lines()[0].find(c.reason), std::string::npos) << console.lines()[0];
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
// every change. Directories stand where the file and its journal would be.
TEST(UserDefaultsTest, AFailedSaveKeepsTheValueAndIsReportedOnce) {
    testsupport::TemporaryDirectory directory;
    const auto file = directory.path() / UserDefaults::fileName;
    const auto journal = directory.path() / (std::string(UserDefaults::fileName) + ".journal");
    std::filesystem::create_directory(file);
    std::filesystem::create_directory(journal);
    UserDefaults defaults(directory.path());
    foundation::Console::Capture console;
    EXPECT_TRUE(defaults.setObject("access-1", "access_token"));
    EXPECT_TRUE(defaults.setObject("device-1", "token"));
    EXPECT_FALSE(defaults.synchronize());
    defaults.removeObject("token");
    EXPECT_EQ(defaults.stringForKey("access_token"), "access-1");
    ASSERT_EQ(console.lines().size(), 1u);
    EXPECT_EQ(console.lines()[0].rfind("The user defaults could not be saved to " +
                                           directory.path().string() + "/" + UserDefaults::fileName,
                                       0),
              0u)
        << console.lines()[0];
    EXPECT_NE(console.lines()[0].find("kept in memory until the app ends"), std::string::npos);

    // Once saving works again, a later failure is news again.
    std::filesystem::remove(file);
    std::filesystem::remove(journal);
    EXPECT_TRUE(defaults.synchronize());
    EXPECT_EQ(UserDefaults(directory.path()).stringForKey("access_token"), "access-1");
    EXPECT_EQ(UserDefaults(directory.path()).valueForKey("token"), std::nullopt);
    std::filesystem::create_directory(journal);
    defaults.setObject("access-2", "access_token");
    EXPECT_EQ(console.lines().size(), 2u);
    // A change the journal cannot take is written with the whole file.
    std::filesystem::remove(journal);
    EXPECT_TRUE(defaults.synchronize());
    EXPECT_EQ(UserDefaults(directory.path()).stringForKey("access_token"), "access-2");
}

// Changes of 20 kB make the journal outgrow the file every few changes: folds write the file
// over and over while it is read.
TEST(UserDefaultsTest, ReadersNeverSeeAPartlyWrittenFile) {
    testsupport::TemporaryDirectory directory;
    // Opening folds the journal into the file.
    UserDefaults(directory.path()).setObject("start", "token");
    UserDefaults defaults(directory.path());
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
