// The all-time counter: when a conversion counts and what it adds, reading stats.json,
// writing it in its exact form and atomically.
#include "stats/counter.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <limits>
#include <thread>

#include "engine/pipeline.h"
#include "io/fileio.h"
#include "io/filelock.h"
#include "tests/testfs.h"

namespace {

namespace fs = std::filesystem;
using testfs::namesIn;
using testfs::readFile;
using testfs::tempFolder;
using testfs::writeFile;

using namespace std::string_view_literals;

// The totals are signed 64-bit: 9223372036854775807 and -9223372036854775808 must still be read
// and written exactly, and one step past either end makes a file invalid.
constexpr int64_t int64Max = std::numeric_limits<int64_t>::max();
constexpr int64_t int64Min = std::numeric_limits<int64_t>::min();

// ---- reading

struct validCase {
    const char* Name;
    // A C string ends at its first NUL, so JSON text with a NUL inside cannot be a row here; such
    // texts stand among the invalid ones, which carry their length.
    const char* Json;
    // Filled as transliterations, then symbols, whatever order the JSON has: the first row names
    // symbols first with 3 and transliterations second with 2, and still wants {2, 3}.
    allTimeStats Want;
};

// The rows on casing fix one rule: a key in another case is used only when the exact key is
// absent, and position does not matter. An exact null counts as present, so it gives 0 instead of
// the 4 under "Symbols". A key that matches neither name may hold a value of any type.
const validCase validCases[] = {
    {"any order, other keys ignored whatever they hold",
     R"({"symbols": 3, "transliterations": 2, "note": [1.5, {"x": null}, "2"]})", {2, 3}},
    {"the program's own form", "{\n  \"transliterations\": 12,\n  \"symbols\": 345\n}", {12, 345}},
    {"any white space", " \r\n\t{ \"symbols\"\n:\t7 } \n", {0, 7}},
    {"empty object", "{}", {0, 0}},
    {"null leaves a field 0", R"({"transliterations": null, "symbols": 5})", {0, 5}},
    {"key in another case", R"({"Transliterations": 1, "SYMBOLS": 4})", {1, 4}},
    {"exact key wins, after", R"({"Symbols": 4, "symbols": 5})", {0, 5}},
    {"exact key wins, before", R"({"symbols": 5, "sYmbols": 4})", {0, 5}},
    {"exact null wins over another case", R"({"Symbols": 4, "symbols": null})", {0, 0}},
    {"the last of a repeated key", R"({"symbols": 1, "symbols": 2})", {0, 2}},
    {"escaped key is the same key", R"({"\u0073ymbols": 6})", {0, 6}},
    {"the whole signed range", R"({"transliterations": -9223372036854775808, "symbols": 9223372036854775807})",
     {int64Min, int64Max}},
    {"minus zero", R"({"transliterations": -0})", {0, 0}},
    {"negative totals", R"({"transliterations": -3, "symbols": -40})", {-3, -40}},
    {"a key of another length is another key", R"({"symbols ": "x", "symbol": true})", {0, 0}},
};

// Views rather than C strings, because the last two rows hold a NUL. Without their sv suffix they
// would end before it, become a whole valid object and parse, and the test would fail.
const std::string_view invalidCases[] = {
    "\xEF\xBB\xBF{\"transliterations\": 2, \"symbols\": 3}",   // byte-order mark
    R"({"transliterations": 2, "symbols": 1.5})",
    R"({"transliterations": 2, "symbols": 1e3})",
    R"({"transliterations": 2, "symbols": 1.0})",
    R"({"transliterations": 2, "symbols": "2"})",
    R"({"transliterations": 2, "symbols": 9223372036854775808})",    // 2^63
    R"({"transliterations": 2, "symbols": -9223372036854775809})",
    R"({"transliterations": 2, "symbols": 18446744073709551616})",
    R"({"transliterations": 2, "symbols": true})",
    R"({"transliterations": 2, "symbols": [3]})",
    R"({"transliterations": 2, "symbols": {"v": 3}})",
    R"({"transliterations": 2, "Symbols": 1.5, "symbols": 3})",       // a bad value under any casing
    R"({"transliterations": 2, "symbols": 3)",                        // cut short
    R"({"transliterations": 2, "symbols": 3,})",
    R"({"transliterations": 2} {})",
    R"({"transliterations": 2} x)",
    R"({/* note */ "transliterations": 2})",
    R"({'transliterations': 2})",
    R"({"transliterations": NaN})",
    R"({"transliterations": 0x10})",
    R"({"transliterations": 012})",
    R"({"transliterations": +2})",
    "{\"transliterations\": 2, \"k\xFF\": 1}",                         // not UTF-8
    "[]", "[{\"symbols\": 3}]", "3", "null", "\"{}\"", "", "   ", "{",
    "{\"transliterations\":1,\"symbols\":3}\0garbage"sv,                 // a NUL, then anything
    "{\"transliterations\":1,\"symbols\":3}\0"sv,
};

TEST(counter, readsValidFiles) {
    for (const validCase& c : validCases) {
        SCOPED_TRACE(c.Name);
        const std::optional<allTimeStats> got = parseStatsJson(c.Json);
        // This has to stop the test before the value is read below: an empty optional must not be
        // dereferenced.
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->Transliterations, c.Want.Transliterations);
        EXPECT_EQ(got->Symbols, c.Want.Symbols);
    }
}

TEST(counter, invalidFilesGiveNothingAtAll) {
    tempFolder tmp;
    const fs::path file = tmp.Path / "stats.json";
    for (const std::string_view json : invalidCases) {
        // The bytes are printed in escaped form, so a NUL, a byte-order mark or a broken UTF-8
        // byte can be seen in the failure message.
        SCOPED_TRACE(::testing::PrintToString(std::string(json)));
        // The parser answers a bad text with no value, while the loader below turns the same text
        // into 0 and 0. Whoever calls only the loader cannot tell a bad file from one that really
        // holds zeros.
        EXPECT_FALSE(parseStatsJson(json).has_value());
        // Never a partial record: transliterations 2 was readable in most of these.
        writeFile(file, std::string(json));
        EXPECT_EQ(loadStatsFrom(file.string()), (allTimeStats{0, 0}));
    }
}

TEST(counter, writesTheFourLineForm) {
    // No line break follows the closing brace, and each key is indented by two spaces; the
    // comparison is exact, so a change in spacing fails here.
    EXPECT_EQ(formatStatsJson({2, 3}), "{\n  \"transliterations\": 2,\n  \"symbols\": 3\n}");
    EXPECT_EQ(formatStatsJson({-1, int64Min}),
              "{\n  \"transliterations\": -1,\n  \"symbols\": -9223372036854775808\n}");
    for (const allTimeStats s : {allTimeStats{0, 0}, allTimeStats{int64Max, int64Min}, allTimeStats{-7, 7}}) {
        // The parser's optional is compared with a plain value, so a text that fails to parse is
        // unequal too. Both ends of the range must survive the way out and back.
        EXPECT_EQ(parseStatsJson(formatStatsJson(s)), s);
    }
}

// ---- the file

TEST(counter, statsPathUnderAppDataOrTheWorkingDirectory) {
    // The path comes out normalised: a trailing slash is not doubled, and "." and "./" at the
    // start vanish, so an empty folder and "." give the same relative path.
    const struct {
        const char* AppData;
        const char* Want;
    } rows[] = {
        {"/home/u/.config", "/home/u/.config/Bukvaritsa/stats.json"},
        {"/home/u/.config/", "/home/u/.config/Bukvaritsa/stats.json"},
        {"", "Bukvaritsa/stats.json"},
        {".", "Bukvaritsa/stats.json"},
        {"./roaming", "roaming/Bukvaritsa/stats.json"},
        {"/папка с пробелом", "/папка с пробелом/Bukvaritsa/stats.json"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.AppData);
        EXPECT_EQ(statsPath(r.AppData), r.Want);
    }
}

TEST(counter, missingOrUnreadableFileIsZero) {
    tempFolder tmp;
    EXPECT_EQ(loadStatsFrom((tmp.Path / "none.json").string()), (allTimeStats{0, 0}));
    EXPECT_EQ(loadStatsFrom(tmp.Path.string()), (allTimeStats{0, 0}));   // a folder
    // loadStats takes the application data folder and adds the program's folder and file name
    // itself; loadStatsFrom above takes the path of the file. Mixing them up gives zeros, not an
    // error.
    EXPECT_EQ(loadStats((tmp.Path / "no-such").string()), (allTimeStats{0, 0}));
}

TEST(counter, firstSaveCreatesTheFolderAndTheFile) {
    tempFolder tmp;
    // Neither "deep" nor "appdata" exists yet, so the save has to create the whole chain of
    // folders, not just the last one.
    const std::string appData = (tmp.Path / "deep" / "appdata").string();
    EXPECT_EQ(saveStats({1, 6}, appData), "");
    EXPECT_EQ(readFile(tmp.Path / "deep" / "appdata" / "Bukvaritsa" / "stats.json"),
              "{\n  \"transliterations\": 1,\n  \"symbols\": 6\n}");
    EXPECT_EQ(loadStats(appData), (allTimeStats{1, 6}));
    // The list is exact: no temporary file is left, and a plain save makes no lock file either,
    // unlike addToStatsFile, which leaves stats.json.lock behind.
    EXPECT_EQ(namesIn(tmp.Path / "deep" / "appdata" / "Bukvaritsa"), std::vector<std::string>{"stats.json"});
}

TEST(counter, aSaveRewritesAForeignFileInTheFourLineForm) {
    tempFolder tmp;
    const fs::path file = tmp.Path / "stats.json";
    writeFile(file, R"({"symbols": 3, "transliterations": 2, "theme": "dark"})");
    // Only the two totals come out of the file, so the "theme" key is gone as soon as they are
    // saved back: 2 + 1 = 3 transliterations, symbols still 3, and nothing else.
    allTimeStats s = loadStatsFrom(file.string());
    ASSERT_EQ(s, (allTimeStats{2, 3}));
    s.Transliterations += 1;
    EXPECT_EQ(saveStatsTo(s, file.string()), "");
    EXPECT_EQ(readFile(file), "{\n  \"transliterations\": 3,\n  \"symbols\": 3\n}");
}

TEST(counter, emptyAppDataMeansTheWorkingDirectory) {
    tempFolder tmp;
    // The working directory belongs to the whole process. It is put back before any check, with
    // the results held in variables, so that relative paths in later tests do not resolve inside
    // this temporary folder.
    const fs::path before = fs::current_path();
    fs::current_path(tmp.Path);
    const std::string saved = saveStats({4, 5}, "");
    const allTimeStats loaded = loadStats("");
    fs::current_path(before);
    EXPECT_EQ(saved, "");
    EXPECT_EQ(loaded, (allTimeStats{4, 5}));
    EXPECT_TRUE(fs::is_regular_file(tmp.Path / "Bukvaritsa" / "stats.json"));
}

// A save that fails half way (here the disk is "full" after 10 bytes) must leave the
// previous totals exactly as they were, and no temporary file behind.
TEST(counter, failedWriteLeavesTheOldFileByteForByte) {
    tempFolder tmp;
    const fs::path file = tmp.Path / "stats.json";
    const std::string old = "{\n  \"transliterations\": 41,\n  \"symbols\": 977\n}";
    writeFile(file, old);
    std::string err;
    {
        // The limit lasts only to the end of this block. The old file, itself longer than 10
        // bytes, is written before it, and the checks run after it is lifted.
        testfs::fileSizeLimit fullDisk(10);
        err = saveStatsTo({42, 1000}, file.string());
    }
    EXPECT_NE(err, "");
    EXPECT_EQ(readFile(file), old);
    EXPECT_EQ(namesIn(tmp.Path), std::vector<std::string>{"stats.json"});
}

// The new content is ready but cannot take the old name: the old entry stays, and so
// does nothing of the attempt.
TEST(counter, failedRenameLeavesTheOldEntryAndNoTemporaryFile) {
    tempFolder tmp;
    const fs::path file = tmp.Path / "stats.json";
    // A folder with something in it stands under the file's name. A file cannot be renamed over a
    // folder, so the new content can be written beside it, and only the last step fails.
    fs::create_directories(file / "inside");
    writeFile(file / "inside" / "keep", "kept");
    EXPECT_NE(saveStatsTo({1, 1}, file.string()), "");
    EXPECT_EQ(readFile(file / "inside" / "keep"), "kept");
    EXPECT_EQ(namesIn(tmp.Path), std::vector<std::string>{"stats.json"});
}

// Only where permissions bind (not as root): a read-only folder refuses the temporary
// file, and the old file stays.
TEST(counter, readOnlyFolderLeavesTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    tempFolder tmp;
    const fs::path folder = tmp.Path / "Bukvaritsa";
    fs::create_directories(folder);
    const std::string old = formatStatsJson({5, 6});
    writeFile(folder / "stats.json", old);
    // Creating or renaming an entry needs write permission on the folder, not on the file, so
    // taking it away blocks the temporary file although stats.json itself stays writable.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_NE(saveStatsTo({6, 7}, (folder / "stats.json").string()), "");
    // Permissions come back before the checks, so that the folder can be cleared away afterwards.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(readFile(folder / "stats.json"), old);
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"stats.json"});
}

// ---- several copies of the program on one file

// Two writers count in turn as fast as they can; each count must survive the other's
// writes, as if two windows were typed into at once.
TEST(counter, twoWritersInterleavingLoseNoCount) {
    tempFolder tmp;
    // The folder does not exist when the threads start, so the first counts also race to create
    // it.
    const std::string path = (tmp.Path / "Bukvaritsa" / "stats.json").string();
    constexpr int countsEach = 60;
    // Both threads add to this, so it is atomic. A writer that gets no totals back, for instance
    // because the lock did not come within 30 seconds, adds one here, and the test checks it after
    // both have finished.
    std::atomic<int> failures{0};
    const auto writer = [&](int64_t symbols) {
        for (int i = 0; i < countsEach; ++i)
            if (!addToStatsFile({1, symbols}, path, std::chrono::seconds(30)).Stats) ++failures;
    };
    std::thread a(writer, 6), b(writer, 8);
    a.join();
    b.join();
    EXPECT_EQ(failures, 0);
    // The writers add different symbols so that the sum shows losses on either side: 2 * 60 = 120
    // transliterations and 60 * (6 + 8) = 840 symbols. One lost count would leave 119 and 834 or
    // 832.
    EXPECT_EQ(loadStatsFrom(path), (allTimeStats{2 * countsEach, countsEach * (6 + 8)}));
    // The lock file stays after the last count; only the temporary files go.
    EXPECT_EQ(namesIn(tmp.Path / "Bukvaritsa"), (std::vector<std::string>{"stats.json", "stats.json.lock"}));
}

TEST(counter, aCountAddsToWhatAnotherCopyWrote) {
    tempFolder tmp;
    const fs::path file = tmp.Path / "stats.json";
    writeFile(file, formatStatsJson({5, 50}));   // counted by another copy since this one started
    const addedToFile r = addToStatsFile({1, 6}, file.string());
    ASSERT_TRUE(r.Stats) << r.Err;
    // The totals returned are those now in the file, 5 + 1 and 50 + 6. A caller has to take them
    // over as its own, or it would miss what the other copy counted.
    EXPECT_EQ(*r.Stats, (allTimeStats{6, 56}));
    EXPECT_EQ(readFile(file), formatStatsJson({6, 56}));

    // A broken file counts as 0 and 0, as at the start, and is replaced.
    writeFile(file, "{\"transliterations\": 1.5}");
    EXPECT_EQ(addToStatsFile({1, 6}, file.string()).Stats, (allTimeStats{1, 6}));
}

// A lock that another copy keeps too long leaves the file alone; the count is not lost,
// it goes with the next one.
TEST(counter, aBusyLockLeavesTheFileAndTheCountWaits) {
    tempFolder tmp;
    const fs::path file = tmp.Path / "stats.json";
    writeFile(file, formatStatsJson({2, 7}));
    allTimeStats unsaved{1, 6};
    {
        // The lock is held by this same process, so it must also keep out a second attempt from
        // within the process. A kind of lock that the system grants again to its owner would let
        // the add through and fail this test.
        const lockResult other = lockFile(tmp.Path / "stats.json.lock", std::chrono::seconds(5));
        ASSERT_EQ(other.Err, "");
        // The short wait keeps the test quick: the lock is held through the whole call, so a
        // longer one would only delay the same failure.
        const addedToFile r = addToStatsFile(unsaved, file.string(), std::chrono::milliseconds(50));
        EXPECT_FALSE(r.Stats);
        EXPECT_NE(r.Err, "");
        EXPECT_EQ(readFile(file), formatStatsJson({2, 7}));
    }
    // The waiting count and the new one become one addition: {1, 6} and {1, 3} make {2, 9}, and
    // with the file's {2, 7} that gives {4, 16}. The failed attempt must not have added anything,
    // or the first count would be in twice.
    unsaved = addStats(unsaved, {1, 3});
    const addedToFile r = addToStatsFile(unsaved, file.string(), std::chrono::milliseconds(50));
    EXPECT_EQ(r.Stats, (allTimeStats{4, 16}));
    EXPECT_EQ(loadStatsFrom(file.string()), (allTimeStats{4, 16}));
}

// ---- files that cannot be used are kept

struct badFileCase {
    const char* Name;
    std::string Bytes;
    // Rows that give no mode are readable and writable by the owner, so it is their content alone
    // that makes them unusable.
    fs::perms Mode = fs::perms::owner_read | fs::perms::owner_write;
};

// Each of these once counted as 0 and 0 and was written over, and the user's totals
// were gone. Now the file is kept beside the new one, byte for byte.
TEST(counter, anUnusableFileIsKeptAsideAndTheCountsContinue) {
    const badFileCase cases[] = {
        {"unreadable", "{\"transliterations\": 1000, \"symbols\": 5000}", fs::perms::none},
        {"byte-order mark", "\xEF\xBB\xBF{\"transliterations\": 1000, \"symbols\": 5000}"},
        {"a fraction", "{\"transliterations\": 1000, \"symbols\": 500.0}"},
        {"a trailing comma", "{\"transliterations\": 1000, \"symbols\": 5000,}"},
        {"garbage", "\x01\xFEnot json at all\n"},
    };
    for (const badFileCase& c : cases) {
        SCOPED_TRACE(c.Name);
        tempFolder tmp;
        const fs::path file = tmp.Path / "stats.json";
        writeFile(file, c.Bytes);
        fs::permissions(file, c.Mode);
        // Only the first row has content that parses, so this branch is taken just when the user
        // can read a file of mode 000. The totals then go on from it: 1000 + 1 and 5000 + 6.
        if (access(file.c_str(), R_OK) == 0 && parseStatsJson(c.Bytes)) {
            // Root reads a file of mode 000: then it is simply read, and nothing is lost either.
            EXPECT_EQ(addToStatsFile({1, 6}, file.string()).Stats, (allTimeStats{1001, 5006}));
            continue;
        }

        const addedToFile first = addToStatsFile({1, 6}, file.string());
        EXPECT_EQ(first.Stats, (allTimeStats{1, 6})) << first.Err;
        // The path of the kept file is reported only by the call that moved it. The second call
        // finds the good file written by the first and reports an empty path.
        EXPECT_EQ(first.KeptAside, (tmp.Path / "stats.json.bad").string());
        const addedToFile second = addToStatsFile({1, 4}, file.string());
        EXPECT_EQ(second.Stats, (allTimeStats{2, 10}));
        EXPECT_EQ(second.KeptAside, "");

        // Renaming keeps the mode, so the file from the first row still has mode 000 and must be
        // made readable before its bytes can be compared.
        fs::permissions(tmp.Path / "stats.json.bad", fs::perms::owner_read);
        EXPECT_EQ(readFile(tmp.Path / "stats.json.bad"), c.Bytes);
        EXPECT_EQ(readFile(file), formatStatsJson({2, 10}));
        EXPECT_EQ(namesIn(tmp.Path), (std::vector<std::string>{"stats.json", "stats.json.bad", "stats.json.lock"}));
    }
}

TEST(counter, aSecondUnusableFileTakesTheNextFreeName) {
    tempFolder tmp;
    const fs::path file = tmp.Path / "stats.json";
    writeFile(tmp.Path / "stats.json.bad", "first");
    writeFile(tmp.Path / "stats.json.bad.1", "second");
    writeFile(file, "third");
    // The plain ".bad" name comes first, then numbers from 1 up. A taken name is passed over and
    // never replaced, so the files kept earlier survive.
    EXPECT_EQ(addToStatsFile({1, 6}, file.string()).KeptAside, (tmp.Path / "stats.json.bad.2").string());
    EXPECT_EQ(readFile(tmp.Path / "stats.json.bad"), "first");
    EXPECT_EQ(readFile(tmp.Path / "stats.json.bad.1"), "second");
    EXPECT_EQ(readFile(tmp.Path / "stats.json.bad.2"), "third");
}

// With every name for it taken, the unusable file stays where it is and nothing is
// written over it; the caller keeps counting in memory.
TEST(counter, anUnusableFileThatCannotBeMovedIsLeftAlone) {
    tempFolder tmp;
    const fs::path file = tmp.Path / "stats.json";
    // keptAsideNames includes the plain name: were it 3, the names would be .bad, .bad.1 and
    // .bad.2. The loop takes exactly these, so no free one is left.
    for (int n = 0; n < keptAsideNames; ++n)
        writeFile(tmp.Path / (n == 0 ? "stats.json.bad" : "stats.json.bad." + std::to_string(n)), "older");
    writeFile(file, "{\"transliterations\": 1000, \"symbols\": 5000,}");
    const addedToFile r = addToStatsFile({1, 6}, file.string());
    EXPECT_FALSE(r.Stats);
    EXPECT_NE(r.Err, "");
    // An empty path here together with an error means that nothing was moved. The caller must then
    // hold on to its count, as no part of it reached the file.
    EXPECT_EQ(r.KeptAside, "");
    EXPECT_EQ(readFile(file), "{\"transliterations\": 1000, \"symbols\": 5000,}");
    // All the older kept files, stats.json and stats.json.lock. A temporary file left behind would
    // make it one more.
    EXPECT_EQ(namesIn(tmp.Path).size(), size_t(keptAsideNames) + 2);   // and the lock
}

// Where permissions bind (not as root), a file in a folder that refuses changes cannot be
// moved either.
TEST(counter, anUnusableFileInAReadOnlyFolderIsLeftAlone) {
    if (geteuid() == 0) GTEST_SKIP() << "root renames in read-only folders";
    tempFolder tmp;
    const fs::path folder = tmp.Path / "Bukvaritsa";
    fs::create_directories(folder);
    writeFile(folder / "stats.json", "garbage");
    // The lock file is put there in advance, because it could not be created once the folder is
    // read-only. Without it the call would fail at the lock and never get as far as moving the bad
    // file.
    writeFile(folder / "stats.json.lock", "");
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    const addedToFile r = addToStatsFile({1, 6}, (folder / "stats.json").string());
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_FALSE(r.Stats);
    EXPECT_EQ(readFile(folder / "stats.json"), "garbage");
    EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"stats.json", "stats.json.lock"}));
}

// Writers killed half way left their temporary files; the next write under the lock
// clears them, and only them.
TEST(counter, leftoverTemporaryFilesGoWithTheNextWrite) {
    tempFolder tmp;
    const fs::path file = tmp.Path / "stats.json";
    writeFile(file, formatStatsJson({3, 9}));
    // The names to be cleared begin with the counter file's own name and end in ".tmp", whatever
    // stands between.
    for (const char* name : {"stats.json.18c3f0a2b-0.tmp", "stats.json.18c3f0a2b-1.tmp", "stats.json.77-0.tmp"})
        writeFile(tmp.Path / name, "{\n  \"transl");
    // Near misses that must stay: a temporary file of another file, a kept bad file without the
    // ending, and a name with ".tmp" in the middle only.
    for (const char* name : {"other.json.1-0.tmp", "stats.json.bad", "stats.json.tmp.keep"}) writeFile(tmp.Path / name, "mine");
    EXPECT_EQ(addToStatsFile({1, 6}, file.string()).Stats, (allTimeStats{4, 15}));
    EXPECT_EQ(namesIn(tmp.Path), (std::vector<std::string>{"other.json.1-0.tmp", "stats.json", "stats.json.bad",
                                                           "stats.json.lock", "stats.json.tmp.keep"}));
}

// ---- the decision

// The controls as the window reads them, with one conversion's settings.
struct controls {
    std::string Direction = "forward", Mode = "seo", Delimiter = "probel", Register = "format";
    std::string Source, Result, CustomDelimiter, CustomMap;

    // The request is filled by position from eight strings, so two swapped here would still
    // compile. Details is not set, which makes a reverse count run the conversion again.
    countRequest request() const {
        return {Direction, Mode, Delimiter, Register, Source, Result, CustomDelimiter, CustomMap};
    }
    // Type a source: the window converts it and shows the result.
    void type(std::string source) {
        // Settings must be changed before this is called: the result is made with those in force
        // now, and a later change leaves it stale until the source is typed again.
        Source = std::move(source);
        Result = convertText({Source, Direction, Mode, Delimiter, Register, CustomDelimiter, CustomMap}).Text;
    }
};

// The timer fires: apply the decision as the window does.
countDecision fire(const controls& c, counterState& state) {
    const countDecision d = decideAllTimeCount(c.request(), state);
    // The decision leaves the state it was given alone and returns a new one, so without this
    // assignment the same text would count at every call. Taking it over when nothing was counted
    // does no harm, as it then equals the old state.
    state = d.State;
    return d;
}

TEST(counter, aPauseCountsOnce) {
    controls c;
    c.type("Привет");
    ASSERT_EQ(c.Result, "Privet");
    counterState state{{3, 40}, ""};
    const countDecision first = fire(c, state);
    EXPECT_TRUE(first.Count);
    EXPECT_EQ(first.Added, 6);
    EXPECT_EQ(state.Stats, (allTimeStats{4, 46}));
    // The signature joins the four settings, the source and the result. It is what the next
    // decision is compared with, so the same text under the same settings is refused below.
    EXPECT_EQ(state.LastSignature, "forward|seo|probel|format|Привет|Privet");
    EXPECT_FALSE(first.RefreshDetails.has_value());

    const countDecision again = fire(c, state);
    EXPECT_FALSE(again.Count);
    EXPECT_EQ(state.Stats, (allTimeStats{4, 46}));
}

TEST(counter, onlyTheLastSignatureIsRemembered) {
    controls c;
    counterState state;
    // The third text equals the first but counts again, since the second has replaced its
    // signature. The symbols are 1 + 2 + 1 = 4 in three counts.
    for (const char* typed : {"а", "аб", "а"}) {
        c.type(typed);
        EXPECT_TRUE(fire(c, state).Count) << typed;
    }
    EXPECT_EQ(state.Stats, (allTimeStats{3, 4}));
}

TEST(counter, aChangedSettingCountsAgain) {
    const struct {
        const char* Name;
        void (*Change)(controls&);
    } changes[] = {
        {"register", [](controls& c) { c.Register = "verh"; }},
        {"delimiter", [](controls& c) { c.Delimiter = "defis"; }},
        {"mode", [](controls& c) { c.Mode = "gost"; }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.Name);
        controls c;
        c.type("Щука ест");
        counterState state;
        ASSERT_TRUE(fire(c, state).Count);
        change.Change(c);
        // Typing the same source again renews the result under the changed setting, as the window
        // would.
        c.type(c.Source);
        EXPECT_TRUE(fire(c, state).Count);
        EXPECT_EQ(state.Stats.Transliterations, 2);
    }
}

TEST(counter, whiteSpaceAroundTheTextsDoesNotMakeANewConversion) {
    controls c;
    c.type("Привет");
    counterState state;
    ASSERT_TRUE(fire(c, state).Count);
    // A no-break space and line breaks are trimmed as well, so the signature comes out the same as
    // before.
    c.Source = " \r\nПривет\u00A0";
    c.Result = "Privet\r\n";
    EXPECT_FALSE(fire(c, state).Count);
}

TEST(counter, whiteSpaceOnlyNeverCounts) {
    const struct {
        const char* Source;
        const char* Result;
    } rows[] = {
        {"", "x"}, {"x", ""}, {"   ", "   "}, {"\r\n\t", "x"}, {"x", "\u2003\u3000"}, {"", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(::testing::PrintToString(std::string(r.Source) + "|" + r.Result));
        controls c;
        // Source and result are set directly, not through type(), because the conversion would not
        // give pairs such as an empty result for "x".
        c.Source = r.Source;
        c.Result = r.Result;
        counterState state{{1, 2}, "old"};
        const countDecision d = fire(c, state);
        EXPECT_FALSE(d.Count);
        EXPECT_EQ(state.Stats, (allTimeStats{1, 2}));
        // A text that does not count leaves the last signature in place. So clearing the box and
        // typing the same text again adds nothing.
        EXPECT_EQ(state.LastSignature, "old");
    }
}

TEST(counter, forwardAddsTheReplacedLettersOfTheTrimmedSource) {
    const struct {
        const char* Mode;
        const char* CustomMap;
        const char* Source;
        // Letters of the source are counted, not those written. In the second row only м, и and р
        // have a replacement, which gives 3; in the custom row а and 1 do, and b does not, which
        // gives 2.
        int64_t Want;
    } rows[] = {
        {"seo", "", "Съешь", 5},              // ъ and ь count although they write nothing
        {"seo", "", "  Hello, мир! 42 ", 3},
        {"gost", "", "Цирк", 4},
        {"custom", "1=one", "а1b", 2},         // a custom key that is no letter
        {"telegram", "", "ЧАЙ", 3},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.Mode) + " " + r.Source);
        controls c;
        c.Mode = r.Mode;
        c.CustomMap = r.CustomMap;
        c.type(r.Source);
        counterState state;
        const countDecision d = fire(c, state);
        ASSERT_TRUE(d.Count);
        EXPECT_EQ(d.Added, r.Want);
        EXPECT_EQ(state.Stats.Symbols, r.Want);
    }
}

TEST(counter, reverseAddsWhatTheReverseConversionReplaced) {
    controls c;
    c.Direction = "reverse";
    c.Delimiter = "defis";
    c.type("Privet-mir");
    const conversionResult shown =
        convertText({c.Source, c.Direction, c.Mode, c.Delimiter, c.Register, c.CustomDelimiter, c.CustomMap});
    ASSERT_TRUE(shown.Details.has_value());
    // With nothing replaced, the comparisons below would also hold for a decision that added
    // nothing.
    ASSERT_GT(shown.Details->Replaced, 0);

    // Without details from the caller, the conversion is run again from the controls.
    counterState state{{10, 100}, ""};
    const countDecision d = fire(c, state);
    ASSERT_TRUE(d.Count);
    EXPECT_EQ(d.Added, shown.Details->Replaced);
    EXPECT_EQ(state.Stats, (allTimeStats{11, 100 + shown.Details->Replaced}));
    ASSERT_TRUE(d.RefreshDetails.has_value());
    EXPECT_EQ(d.RefreshDetails->Replacements, shown.Details->Replacements);

    // With details from the caller, those are what count and what the panel shows.
    reverseDetails given;
    // The source has ten characters, so 17 cannot come from converting it again; it can only be
    // the figure handed in.
    given.Replaced = 17;
    given.Replacements = {{"x→х", 17}};
    countRequest request = c.request();
    // The request holds a pointer, so these details have to live until the decision has been made.
    request.Details = &given;
    // A fresh state is needed: the earlier one already remembers this signature and would refuse
    // the count.
    const countDecision withDetails = decideAllTimeCount(request, counterState{});
    EXPECT_EQ(withDetails.Added, 17);
    ASSERT_TRUE(withDetails.RefreshDetails.has_value());
    EXPECT_EQ(withDetails.RefreshDetails->Replacements, given.Replacements);
}

// Cyrillic letters in a reverse source are copied, not replaced: they add nothing.
TEST(counter, reverseOfCyrillicAddsNothing) {
    controls c;
    c.Direction = "reverse";
    c.type("Привет");
    counterState state;
    const countDecision d = fire(c, state);
    // Whether a conversion counts does not depend on what it replaced: one with 0 replaced letters
    // still adds 1 to the transliterations.
    ASSERT_TRUE(d.Count);
    EXPECT_EQ(d.Added, 0);
    EXPECT_EQ(state.Stats, (allTimeStats{1, 0}));
}

TEST(counter, totalsStopAtTheLargestNumber) {
    controls c;
    c.type("абв");
    counterState state{{int64Max, int64Max - 1}, ""};
    ASSERT_TRUE(fire(c, state).Count);
    // Both totals stop at the top and do not wrap round to negative: one more than the largest
    // stays the largest, and int64Max - 1 plus 3 letters ends there too.
    EXPECT_EQ(state.Stats, (allTimeStats{int64Max, int64Max}));
}

}  // namespace
