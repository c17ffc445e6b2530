// The window remembers its user: every setting and its placement come back at the next
// start, a broken settings.json starts as a first start does without a word, and a
// placement off every monitor is brought back onto one.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/schemes/modes.h"
#include "desktop/settings.h"
#include "window/settingsview.h"
#include "window_fixture.h"

namespace {

class settingsTest : public windowTest {
protected:
    fs::path settingsFile() const { return AppData / "Bukvaritsa" / "settings.json"; }

    // Closes the window as the user would and starts the program again.
    void restart(bool show) {
        DestroyWindow(mainWindow);
        pump();
        currentLang = uiLanguage::Russian;
        startAllTimeCount({});
        ASSERT_NE(createMainWindow(show), nullptr);
        pump();
    }
};

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

int modeIndexOf(std::string_view key) {
    for (size_t i = 0; i < modeValues.size(); ++i)
        if (modeValues[i] == key) return int(i);
    return -1;
}

std::string menuBarItem(int index) {
    wchar_t buffer[64] = {};
    GetMenuStringW(GetMenu(mainWindow), UINT(index), buffer, 64, MF_BYPOSITION);
    return narrow(buffer);
}

bool sameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

TEST_F(settingsTest, everythingChangedIsBackAfterARestart) {
    const std::string scheme = "ж=zh\r\nя=ja\r\nщ=shh";
    const RECT normal = {20, 40, 1260, 800};   // larger than the smallest window, on a 1280x1024 screen
    menuCommand(idMenuEnglish);
    choose(hDirection, 1);
    choose(hMode, modeIndexOf("gost"));
    choose(hDelimiter, 3);
    setText(hCustomDelimiter, "+");
    choose(hRegister, 3);
    setText(hCustomMap, scheme);
    typeText(hText1, "Привет");
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    GetWindowPlacement(mainWindow, &wp);
    wp.rcNormalPosition = normal;
    wp.showCmd = SW_SHOWMAXIMIZED;
    SetWindowPlacement(mainWindow, &wp);
    pump();

    restart(true);
    EXPECT_EQ(currentLang, uiLanguage::English);
    EXPECT_EQ(textOf(hLblMode), "⚙ Mode");
    EXPECT_EQ(menuBarItem(0), "&File");
    EXPECT_EQ(selectionOf(hDirection), 1);
    EXPECT_EQ(selectionOf(hMode), modeIndexOf("gost"));
    EXPECT_EQ(selectionOf(hDelimiter), 3);
    EXPECT_EQ(textOf(hCustomDelimiter), "+");
    EXPECT_EQ(selectionOf(hRegister), 3);
    EXPECT_EQ(textOf(hCustomMap), scheme);
    EXPECT_TRUE(IsZoomed(mainWindow));
    GetWindowPlacement(mainWindow, &wp);
    EXPECT_TRUE(sameRect(wp.rcNormalPosition, normal));
    // The source text is not kept, and the window opens with an empty one.
    EXPECT_EQ(textOf(hText1), "");
    EXPECT_EQ(bytesOf(settingsFile()).find("Привет"), std::string::npos);

    // Back to normal and to Russian: that comes back too.
    ShowWindow(mainWindow, SW_RESTORE);
    menuCommand(idMenuRussian);
    restart(true);
    EXPECT_EQ(currentLang, uiLanguage::Russian);
    EXPECT_EQ(menuBarItem(0), "&Файл");
    EXPECT_FALSE(IsZoomed(mainWindow));
    RECT now{};
    GetWindowRect(mainWindow, &now);
    EXPECT_TRUE(sameRect(now, normal));
}

TEST_F(settingsTest, aChangeIsWrittenASecondLater) {
    choose(hMode, modeIndexOf("iso9"));
    EXPECT_TRUE(pumpUntil([&] { return loadSettingsFrom(settingsFile().string()).Mode == "iso9"; }, 4000));
}

// Whatever is in the way, the window starts as at a first start, says nothing, and keeps
// the file for the user; what the file held that was fine is kept.
TEST_F(settingsTest, aBadFileAtStartGivesTheDefaultsWithoutABox) {
    const struct {
        const char* Name;
        std::string Bytes;        // nullptr-like empty with Folder: a folder instead
        bool Folder;
        int Delimiter;            // the selection the file still gives
    } cases[] = {
        {"truncated", "{\"language\": \"en\", \"mode\": \"go", false, 0},
        {"values outside the lists", R"({"language": "de", "mode": "klingon", "delimiter": "defis"})", false, 1},
        {"a folder in its place", "", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        DestroyWindow(mainWindow);
        pump();
        fs::remove_all(AppData / "Bukvaritsa");
        if (c.Folder)
            fs::create_directories(settingsFile());
        else
            writeBytes(settingsFile(), c.Bytes);

        currentLang = uiLanguage::Russian;
        const std::vector<shownBox> shown = answeringBoxes([] { ASSERT_NE(createMainWindow(false), nullptr); });
        EXPECT_TRUE(shown.empty());
        EXPECT_EQ(currentLang, uiLanguage::Russian);
        EXPECT_EQ(selectionOf(hMode), 0);
        EXPECT_EQ(selectionOf(hDelimiter), c.Delimiter);

        DestroyWindow(mainWindow);
        pump();
        if (c.Folder)
            EXPECT_TRUE(fs::is_directory(AppData / "Bukvaritsa" / "settings.json.bad"));
        else
            EXPECT_EQ(bytesOf(AppData / "Bukvaritsa" / "settings.json.bad"), c.Bytes);
        EXPECT_TRUE(parseSettingsJson(bytesOf(settingsFile())).Whole);
        ASSERT_NE(createMainWindow(false), nullptr);
    }
}

// A monitor unplugged since: the window comes back whole on the one that is left, at its
// own size. (SetWindowPlacement brings a rectangle onto the screen by itself too; the
// fitting the program does is fitIntoArea's, tested in layout_test.)
TEST_F(settingsTest, aPlacementOffEveryMonitorIsBroughtOntoOne) {
    userSettings s = defaultSettings();
    s.WindowLeft = 9000;
    s.WindowTop = -5000;
    s.WindowRight = 10240;
    s.WindowBottom = -4280;
    DestroyWindow(mainWindow);
    pump();
    ASSERT_EQ(saveSettings(s, AppData.string()).Err, "");
    currentLang = uiLanguage::Russian;
    // Hidden, so that no window manager moves it: where the program put it is what shows.
    ASSERT_NE(createMainWindow(false), nullptr);
    pump();
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    GetWindowPlacement(mainWindow, &wp);
    const RECT now = wp.rcNormalPosition;
    // Whole on the work area, not merely a corner of it on the screen.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromRect(&now, MONITOR_DEFAULTTONEAREST), &monitor));
    RECT whole{};
    UnionRect(&whole, &now, &monitor.rcWork);
    EXPECT_TRUE(sameRect(whole, monitor.rcWork)) << now.left << "," << now.top << " " << now.right << "," << now.bottom;
    EXPECT_EQ(now.right - now.left, 1240);
    EXPECT_EQ(now.bottom - now.top, 720);
}
