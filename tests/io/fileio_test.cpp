// Reading a file the user chose: its bytes, or why not, and the size limit checked first.
#include "io/fileio.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/testfs.h"

namespace {

namespace fs = std::filesystem;
using testfs::tempFolder;

// Runs readFileBytes on real entries in a temporary folder and checks that each call gives the
// data, a refusal for size, or an error message. One table drives the ordinary, empty, missing and
// non-regular cases against a byte limit. The second test takes away a file's permissions and
// expects the system's own message with no data.
TEST(fileio, readFileBytesGivesTheBytesOrTheReason) {
    tempFolder tmp;
    // The length 6 is given because the second byte is zero: built from the bare literal, the
    // string would end after "a".
    const std::string bytes("a\0b\xFF\r\n", 6);
    testfs::writeFile(tmp.Path / "file.txt", bytes);
    testfs::writeFile(tmp.Path / "empty.txt", "");
    fs::create_directories(tmp.Path / "folder");
    // Nothing ever writes to this fifo, so an ordinary blocking open for reading would hang the
    // test instead of failing it.
    ASSERT_EQ(mkfifo((tmp.Path / "fifo").c_str(), 0600), 0);

    const struct {
        const char* Name;
        uintmax_t Max;
        std::string Data;
        bool TooBig;
        std::string Err;
    } cases[] = {
        {"file.txt",    6, bytes, false, ""},
        {"file.txt",    5, "",    true,  ""},   // one byte over: refused unread
        {"empty.txt",   0, "",    false, ""},
        {"missing.txt", 9, "",    false, std::make_error_code(std::errc::no_such_file_or_directory).message()},
        {"folder",      9, "",    false, std::make_error_code(std::errc::is_a_directory).message()},
        {"fifo",        9, "",    false, std::make_error_code(std::errc::invalid_argument).message()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + " up to " + std::to_string(c.Max));
        const fileBytes r = readFileBytes(tmp.Path / c.Name, c.Max);
        EXPECT_EQ(r.Data, c.Data);
        EXPECT_EQ(r.TooBig, c.TooBig);
        EXPECT_EQ(r.Err, c.Err);
    }
    // Data is empty here, so Size is the file's real length, 6, not the count of bytes read.
    EXPECT_EQ(readFileBytes(tmp.Path / "file.txt", 5).Size, 6u) << "the size is reported with the refusal";
}

TEST(fileio, readFileBytesReportsAFileItMayNotRead) {
    // Root bypasses the permission bits, so the read below would succeed.
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    tempFolder tmp;
    const fs::path locked = tmp.Path / "locked.txt";
    testfs::writeFile(locked, "secret");
    fs::permissions(locked, fs::perms::none);
    const fileBytes r = readFileBytes(locked, 100);
    EXPECT_EQ(r.Err, std::make_error_code(std::errc::permission_denied).message());
    EXPECT_EQ(r.Data, "");
}

}  // namespace
