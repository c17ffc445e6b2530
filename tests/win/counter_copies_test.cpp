// Two copies of the program on one stats.json, typed into in turn: every count reaches the
// file, and each window shows the file's totals after its own count.
#include <fstream>
#include <optional>
#include <sstream>

#include "io/filelock.h"
#include "tests/win/window_fixture.h"

namespace {

// The second copy is this test program again, started with this variable naming the folder
// through which the first copy tells it what to type.
constexpr wchar_t secondCopyVariable[] = L"BUKVARITSA_SECOND_COPY";

// The file's bytes; none where it does not open.
std::optional<std::string> readIfOpens(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string readAll(const fs::path& p) { return readIfOpens(p).value_or(""); }

// Waits for the other copy's message. Wine's rename keeps the new name open for a moment
// after it appears, and an open in that moment fails: such a read is tried again.
std::optional<std::string> awaitMessage(const fs::path& p, int timeoutMs) {
    std::optional<std::string> text;
    pumpUntil([&] { return (text = readIfOpens(p)).has_value(); }, timeoutMs);
    return text;
}

// Written under another name first, so the other copy never reads half a message.
void post(const fs::path& p, const std::string& text) {
    fs::path temp = p;
    temp += ".part";
    std::ofstream(temp, std::ios::binary) << text;
    fs::rename(temp, p);
}

std::string totals() { return std::to_string(allTimeTotals().Transliterations) + " " + std::to_string(allTimeTotals().Symbols); }

// Types a new source and waits for the pause's count.
void countOnce(const std::string& text) {
    click(hBtnClearSource);
    const allTimeStats before = allTimeTotals();
    typeText(hText1, text);
    pumpUntil([&] { return allTimeTotals().Transliterations != before.Transliterations; }, 20000);
}

TEST(counterCopies, secondCopy) {
    wchar_t folder[1024] = {};
    if (!GetEnvironmentVariableW(secondCopyVariable, folder, 1024)) GTEST_SKIP() << "started by the test of two copies";
    const fs::path talk = folder;
    currentLang = uiLanguage::Russian;
    startAllTimeCount({});
    updating = false;
    ASSERT_NE(createMainWindow(false), nullptr);   // loads stats.json from the shared APPDATA
    post(talk / "ready", totals());
    for (int turn = 1;; ++turn) {
        const std::optional<std::string> text = awaitMessage(talk / ("turn-" + std::to_string(turn)), 120000);
        ASSERT_TRUE(text) << "no turn " << turn;
        if (text->empty()) break;
        countOnce(*text);
        post(talk / ("done-" + std::to_string(turn)), totals());
    }
    DestroyWindow(mainWindow);
    pump();
    mainWindow = nullptr;
}

using counterCopiesTest = windowTest;

TEST_F(counterCopiesTest, twoCopiesTypedIntoInTurnAddUp) {
    const fs::path talk = Root / "talk";
    fs::create_directories(talk);
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring command = L"\"" + std::wstring(self) + L"\" --gtest_filter=counterCopies.secondCopy";
    SetEnvironmentVariableW(L"APPDATA", AppData.c_str());
    SetEnvironmentVariableW(secondCopyVariable, talk.c_str());
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    const BOOL started =
        CreateProcessW(self, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
    SetEnvironmentVariableW(secondCopyVariable, nullptr);
    ASSERT_TRUE(started) << GetLastError();
    CloseHandle(pi.hThread);
    // A failed check must not leave the second copy waiting for its turns.
    struct endsWithTheTest {
        HANDLE Process;
        ~endsWithTheTest() {
            if (WaitForSingleObject(Process, 0) == WAIT_TIMEOUT) TerminateProcess(Process, 1);
            CloseHandle(Process);
        }
    } second{pi.hProcess};

    // Both windows are open before anything is counted, as two started programs would be.
    const std::optional<std::string> ready = awaitMessage(talk / "ready", 120000);
    ASSERT_TRUE(ready) << "the second copy did not start";
    EXPECT_EQ(*ready, "0 0");

    const auto theirTurn = [&](int turn, const std::string& text) {
        post(talk / ("turn-" + std::to_string(turn)), text);
        const std::optional<std::string> done = awaitMessage(talk / ("done-" + std::to_string(turn)), 60000);
        EXPECT_TRUE(done) << "the second copy did not count";
        return done.value_or("");
    };
    // Counts of 6, 8, 3 and 4 letters, the copies in turn.
    countOnce("Привет");
    EXPECT_EQ(totals(), "1 6");
    EXPECT_EQ(theirTurn(1, "Карандаш"), "2 14");
    countOnce("Дом");
    EXPECT_EQ(totals(), "3 17");
    EXPECT_EQ(textOf(hStatAllTime), "Замены: 3 · пропущено: 0 · всего: 3 транслитерации / 17 символов");
    EXPECT_EQ(theirTurn(2, "Мама"), "4 21");
    post(talk / "turn-3", "");

    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 60000), WAIT_OBJECT_0);
    DWORD code = 1;
    GetExitCodeProcess(pi.hProcess, &code);
    EXPECT_EQ(code, 0u) << "the second copy's own checks failed";
    EXPECT_EQ(readAll(statsFile()), "{\n  \"transliterations\": 4,\n  \"symbols\": 21\n}");
}

// While another copy holds the file, a count is shown but waits in memory; the next count
// writes both.
TEST_F(counterCopiesTest, aCountWaitsWhileAnotherCopyHoldsTheFile) {
    fs::create_directories(statsFile().parent_path());
    fs::path lockPath = statsFile();
    lockPath += ".lock";
    {
        const lockResult other = lockFile(lockPath, std::chrono::seconds(5));
        ASSERT_EQ(other.Err, "");
        countOnce("Привет");
        EXPECT_EQ(totals(), "1 6");
        EXPECT_FALSE(fs::exists(statsFile()));
    }
    countOnce("Дом");
    EXPECT_EQ(totals(), "2 9");
    EXPECT_EQ(readAll(statsFile()), "{\n  \"transliterations\": 2,\n  \"symbols\": 9\n}");
}

}  // namespace
