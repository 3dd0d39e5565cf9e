/*
 * Checks the two file readers on Data: contentsOfFile returns a whole file byte for byte or
 * nullopt when it cannot be read, and contentsOfRegularFile also returns nullopt for anything that
 * is not a regular file or is longer than its limit.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "foundation/text/Data.h"
#include "platform/support/TemporaryDirectory.h"

namespace {

using foundation::Data;

TEST(DataTest, ReadsAWholeFileOrNothing) {
    testsupport::TemporaryDirectory directory;
    // The NUL and 0xFF bytes check that content is not treated as text; the total is 40002 bytes.
    const std::string bytes = std::string("\0\xff", 2) + std::string(40000, 'x');
    // The temporary stream is destroyed at the end of this statement, flushing and closing the
    // file before it is read.
    std::ofstream(directory.path() / "file", std::ios::binary) << bytes;

    EXPECT_EQ(Data::contentsOfFile(directory.path() / "file"), Data(bytes));
    EXPECT_EQ(Data::contentsOfFile(directory.path() / "missing"), std::nullopt);
    EXPECT_EQ(Data::contentsOfFile(directory.path()), std::nullopt) << "a directory";
}

TEST(DataTest, ReadsARegularFileUpToALimitOrNothing) {
    testsupport::TemporaryDirectory directory;
    const auto file = directory.path() / "file";
    std::ofstream(file, std::ios::binary) << "12345";
    // mkfifo returns 0 on success, so the setup stops here if the FIFO cannot be made.
    ASSERT_EQ(::mkfifo((directory.path() / "fifo").c_str(), 0600), 0);

    EXPECT_EQ(Data::contentsOfRegularFile(file, 5), Data("12345"));
    // A five-byte file with a limit of 4 gives nothing rather than its first four bytes.
    EXPECT_EQ(Data::contentsOfRegularFile(file, 4), std::nullopt) << "too long";
    EXPECT_EQ(Data::contentsOfRegularFile(directory.path() / "fifo", 5), std::nullopt)
        << "never waits for a writer";
    EXPECT_EQ(Data::contentsOfRegularFile(directory.path(), 5), std::nullopt) << "a directory";
    EXPECT_EQ(Data::contentsOfRegularFile(directory.path() / "missing", 5), std::nullopt);
}

}  // namespace
