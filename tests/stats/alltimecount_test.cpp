// The all-time counter between two counts: a reverse conversion's own figures taken when
// they belong to the source, and counts that could not be saved carried to the next one.
#include "stats/alltimecount.h"

#include <gtest/gtest.h>

#include "engine/pipeline.h"
#include "io/filelock.h"
#include "tests/testfs.h"

namespace {

namespace fs = std::filesystem;
using testfs::tempFolder;

countRequest reverseRequest(const std::string& source, const std::string& result) {
    return {"reverse", "seo", "probel", "format", source, result, "", ""};
}

TEST(allTimeCount, aReverseCountTakesTheRememberedDetailsOfItsSource) {
    const std::string source = "Privet";
    const std::string result = convertText({source, "reverse", "seo", "probel", "format", "", ""}).Text;
    ASSERT_EQ(result, "Привет");
    reverseDetails remembered;
    remembered.Replaced = 99;   // no conversion gives this: only the remembered details can
    const struct {
        const char* Name;
        std::string RememberedFor;
        int64_t Added;
    } cases[] = {
        {"the details of this source", source, 99},
        {"details of another source: converted again", "Poka", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        tempFolder tmp;
        allTimeCounter counter;
        rememberConversion(counter, c.RememberedFor, remembered);
        const countedConversion counted =
            countConversion(counter, reverseRequest(source, result), (tmp.Path / "stats.json").string());
        EXPECT_TRUE(counted.Counted);
        EXPECT_EQ(counter.State.Stats, (allTimeStats{1, c.Added}));
        ASSERT_TRUE(counted.RefreshDetails);
        EXPECT_EQ(counted.RefreshDetails->Replaced, c.Added);
    }
}

// While another copy holds the file, the totals shown grow and the count waits; the next
// count brings both to the file.
TEST(allTimeCount, aCountThatCouldNotBeSavedGoesWithTheNext) {
    tempFolder tmp;
    const fs::path file = tmp.Path / "stats.json";
    testfs::writeFile(file, formatStatsJson({10, 100}));
    allTimeCounter counter;
    counter.State.Stats = loadStatsFrom(file.string());
    {
        const lockResult other = lockFile(tmp.Path / "stats.json.lock", std::chrono::seconds(5));
        ASSERT_EQ(other.Err, "");
        EXPECT_TRUE(countConversion(counter, {"forward", "seo", "probel", "format", "ёж", "yozh", "", ""},
                                    file.string())
                        .Counted);
        EXPECT_EQ(counter.State.Stats, (allTimeStats{11, 102}));
        EXPECT_EQ(counter.Unsaved, (allTimeStats{1, 2}));
        EXPECT_EQ(loadStatsFrom(file.string()), (allTimeStats{10, 100}));
    }
    EXPECT_TRUE(
        countConversion(counter, {"forward", "seo", "probel", "format", "ум", "um", "", ""}, file.string()).Counted);
    EXPECT_EQ(loadStatsFrom(file.string()), (allTimeStats{12, 104}));
    EXPECT_EQ(counter.State.Stats, (allTimeStats{12, 104}));
    EXPECT_EQ(counter.Unsaved, (allTimeStats{}));
}

}  // namespace
