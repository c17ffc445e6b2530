// The main window as created: controls where they belong, with their styles and fonts,
// the first texts, the menu and the icon.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "tests/win/control_rows.h"
#include "tests/win/window_fixture.h"
#include "engine/pipeline.h"
#include "window/appicon.h"

using mainWindowTest = windowTest;

namespace {

// Gives the rectangle in the parent's client coordinates, so that it can be compared directly with
// the X and Y of a table row.
RECT clientRectOf(HWND child) {
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}  // namespace

TEST_F(mainWindowTest, everyControlInItsPlace) {
    std::vector<HWND> children;
    for (HWND c = GetWindow(mainWindow, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
    // The equal count, together with finding each row's handle among the children below, shows
    // that the window has no control the table does not list.
    ASSERT_EQ(children.size(), controlTable().size());

    for (const controlRow& p : controlTable()) {
        SCOPED_TRACE(rowName(p));
        HWND h = *p.Handle;
        ASSERT_NE(h, nullptr);
        // Created in this order; only the Tab order puts each edit box before its buttons.
        EXPECT_NE(std::find(children.begin(), children.end(), h), children.end());
        EXPECT_EQ(GetParent(h), mainWindow);

        wchar_t cls[32] = {};
        GetClassNameW(h, cls, 32);
        // Window class names are not case-sensitive, and the system may spell one differently from
        // the table, so case is ignored.
        EXPECT_EQ(_stricmp(narrow(cls).c_str(), p.ClassName), 0) << narrow(cls);
        const DWORD style = DWORD(GetWindowLongPtrW(h, GWL_STYLE));
        // A drop-down list hands its scroll bar on to the opened list.
        const DWORD asked = _stricmp(p.ClassName, "ComboBox") == 0 ? p.Style & ~DWORD(WS_VSCROLL) : p.Style;
        // Only the bits the table asks for are compared, because the system adds some of its own
        // to a control's style.
        EXPECT_EQ(style & asked, asked) << std::hex << style;
        const DWORD exStyle = DWORD(GetWindowLongPtrW(h, GWL_EXSTYLE));
        // The client edge is the only extended style looked at, so a row's ExStyle has to be
        // either that flag or zero.
        EXPECT_EQ(exStyle & WS_EX_CLIENTEDGE, p.ExStyle) << std::hex << exStyle;
        EXPECT_EQ(GetDlgCtrlID(h), int(p.Id));

        const RECT r = clientRectOf(h);
        // Positions and sizes are compared unscaled and without tolerance, so this test holds at
        // 96 DPI.
        EXPECT_EQ(r.left, p.X);
        EXPECT_EQ(r.top, p.Y);
        EXPECT_EQ(r.right - r.left, p.Width);
        if (_stricmp(p.ClassName, "ComboBox") == 0) {
            // A closed drop-down list is shorter; the height is that of the opened list.
            // Windows reports the opened list with its field, Wine the list below the field.
            RECT dropped{};
            SendMessageW(h, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
            const int opened = dropped.bottom - dropped.top, closed = r.bottom - r.top;
            const int field = int(SendMessageW(h, CB_GETITEMHEIGHT, WPARAM(-1), 0));
            // With a table height of 200 and a closed height of 28, an opened height of 200 passes
            // as whole, and 172 to 199 passes as the list below its field. The field height is
            // only printed on failure.
            const bool whole = opened == p.Height, belowField = p.Height - opened > 0 && p.Height - opened <= closed;
            EXPECT_TRUE(whole || belowField) << opened << " opened, " << field << " field, " << closed << " closed";
        } else {
            EXPECT_EQ(r.bottom - r.top, p.Height);
        }

        HFONT font = reinterpret_cast<HFONT>(SendMessageW(h, WM_GETFONT, 0, 0));
        // The control must use the very font handle the program keeps, not just one that looks the
        // same. The checks after it then compare that font's properties with the table's.
        EXPECT_EQ(font, *p.Font);
        LOGFONTW lf{};
        ASSERT_EQ(GetObjectW(font, sizeof lf, &lf), int(sizeof lf));
        EXPECT_EQ(lf.lfHeight, fontAt96(p.Font).Height);
        EXPECT_EQ(lf.lfWeight, fontAt96(p.Font).Weight);
        EXPECT_EQ(narrow(lf.lfFaceName), "Segoe UI");
        EXPECT_EQ(lf.lfItalic, 0);
        EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
    }
}

TEST_F(mainWindowTest, windowFrame) {
    EXPECT_EQ(textOf(mainWindow), "Bukvaritsa — транслитерация");
    wchar_t cls[64] = {};
    GetClassNameW(mainWindow, cls, 64);
    EXPECT_EQ(narrow(cls), "BukvaritsaNativeWindow");
    // WS_OVERLAPPEDWINDOW is a set of several flags, so the masked style is compared with the
    // whole set: a frame without, say, its maximise box would fail.
    EXPECT_EQ(DWORD(GetWindowLongPtrW(mainWindow, GWL_STYLE)) & WS_OVERLAPPEDWINDOW, DWORD(WS_OVERLAPPEDWINDOW));
    RECT r;
    GetWindowRect(mainWindow, &r);
    // The unscaled first size, which needs a screen at 96 DPI with a work area that holds it.
    EXPECT_EQ(r.right - r.left, 1220);
    EXPECT_EQ(r.bottom - r.top, 790);
    EXPECT_EQ(reinterpret_cast<HBRUSH>(GetClassLongPtrW(mainWindow, GCLP_HBRBACKGROUND)), hWindowBrush);
    EXPECT_FALSE(IsWindowVisible(mainWindow)) << "tests drive a hidden window";

}

TEST_F(mainWindowTest, firstTextsAtStart) {
    const struct {
        HWND* Control;
        const char* Text;
    } texts[] = {
        {&hTitle, "Bukvaritsa"},
        {&hEdition, "Windows Edition"},
        {&hSubtitle, "Быстрая транслитерация: русский ↔ латиница, SEO, ГОСТ, ISO 9, МВД/ICAO, авиабилеты и телеграммы"},
        {&hHint, "Вставьте текст слева — результат появится справа автоматически. Все данные обрабатываются локально на вашем компьютере."},
        {&hGroupSource, "  ✎ Исходный текст"},
        {&hGroupResult, "  ✓ Результат"},
        {&hGroupSettings, "  ⚙ Настройки"},
        {&hGroupStats, "  ◈ Статистика"},
        {&hBtnClearSource, "↺ Очистить"},
        {&hBtnClearResult, "↺ Очистить"},
        {&hBtnCopy, "⧉ Скопировать"},
        {&hBtnSave, "↓ Скачать TXT"},
        {&hLblDirection, "↔ Направление"},
        {&hLblMode, "⚙ Режим"},
        {&hLblDelimiter, "⋯ Разделитель"},
        {&hLblCustomDelimiter, "＋ Свой разделитель"},
        {&hLblRegister, "Aa Регистр"},
        {&hLblCustomMap, "Я↔A Свои символы"},
        {&hText1, ""},
        {&hText2, ""},
        {&hCustomDelimiter, ""},
        {&hDirection, "↔ Русский → латиница"},
        {&hMode, "SEO (Яндекс и Google)"},
        {&hDelimiter, "Пробел"},
        {&hRegister, "Исходный формат"},
        {&hNotice, "Выберите режим и начните вводить текст."},
        {&hStatCurrent, "Текущий текст: 0 символов · 0 букв · 0 строк"},
        {&hStatAllTime, "За всё время: 0 транслитераций · 0 символов"},
        {&hStatReplacements, "Замены: начните вводить текст"},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.Text);
        // For the four drop-down lists the expected text is their first entry, so this also checks
        // that each starts with entry 0 selected.
        EXPECT_EQ(textOf(*t.Control), t.Text);
    }
    EXPECT_EQ(currentLang, uiLanguage::Russian);
    // The custom scheme box starts with the default scheme text, in lines of pairs.
    const std::string map = textOf(hCustomMap);
    // Searching backwards from position 0 can match only at the very start, so this tests a
    // prefix. The box may hold any number of further pairs.
    EXPECT_EQ(map.rfind("а=a\r\nб=b", 0), 0u) << map.substr(0, 40);
    EXPECT_EQ(GetFocus(), nullptr) << "the program never sets the focus";
}

TEST_F(mainWindowTest, listsHoldTheirEntriesInBothLanguages) {
    const struct {
        HWND* List;
        std::vector<const char*> Ru;
        std::vector<const char*> En;
    } lists[] = {
        {&hDirection, {"↔ Русский → латиница", "↔ Латиница → русский", "↔ Латиница → русский (по словам)"},
         {"↔ Russian → Latin", "↔ Latin → Russian", "↔ Latin → Russian (by words)"}},
        {&hMode,
         {"SEO (Яндекс и Google)", "ГОСТ 7.79", "ISO 9:1995", "Научная", "✈ Для авиабилетов", "МВД / ICAO",
          "✉ Международная телеграмма", "ФИО", "✎ Свой вариант"},
         {"SEO (Yandex and Google)", "GOST 7.79", "ISO 9:1995", "Scientific", "✈ For airline tickets", "MVD / ICAO",
          "✉ International telegram", "Full name", "✎ Custom variant"}},
        {&hDelimiter, {"Пробел", "-", "_", "Свой вариант"}, {"Space", "-", "_", "Custom"}},
        {&hRegister, {"Исходный формат", "В верхнем регистре", "В нижнем регистре", "Как в предложениях"},
         {"Original case", "Uppercase", "Lowercase", "Sentence case"}},
    };
    // The window starts in Russian, so the first round picks the language already in use and the
    // second really switches. Both must leave the lists complete.
    for (const char* lang : {"ru", "en"}) {
        menuCommand(std::string(lang) == "en" ? idMenuEnglish : idMenuRussian);
        for (const auto& l : lists) {
            const auto& want = std::string(lang) == "en" ? l.En : l.Ru;
            SCOPED_TRACE(std::string(lang) + " " + want[0]);
            // The mode list goes on past the nine with the schemes that have context tables.
            const size_t total = l.List == &hMode ? modeValues.size() : want.size();
            // Stops the test on a wrong count, before the entries are read by index.
            ASSERT_EQ(SendMessageW(*l.List, CB_GETCOUNT, 0, 0), LRESULT(total));
            // For the modes this compares only the nine names written out above; the entries after
            // them are covered by the count alone.
            for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(comboEntry(*l.List, int(i)), want[i]);
            // A list that is emptied and filled again has no selection until one is set, so
            // changing the language must leave entry 0 selected.
            EXPECT_EQ(selectionOf(*l.List), 0);
        }
    }
}

// The menu bar speaks the interface language, with an access key in every item, and checks
// the language in use.
TEST_F(mainWindowTest, menuBarInEachLanguage) {
    // The expected texts are the raw menu strings: "&" marks the access key, and what follows the
    // tab is the shortcut shown at the right.
    struct popup {
        const char* Title;
        std::vector<std::pair<UINT, const char*>> Items;   // id 0: a separator
    };
    const struct {
        const char* Lang;
        UINT_PTR Command;
        UINT Checked;
        std::vector<popup> Popups;
    } bars[] = {
        {"ru", idMenuRussian, 2003,
         {{"&Файл", {{2101, "&Открыть…\tCtrl+O"}, {2102, "Сохранить &как…\tCtrl+Shift+S"}, {0, ""},
                     {2103, "В&ыход\tAlt+F4"}}},
          {"&Язык / Language", {{2003, "&Русский"}, {2004, "&English"}}},
          {"&Справка", {{2001, "&Функционал программы\tF1"}, {2002, "&О программе"}}}}},
        {"en", idMenuEnglish, 2004,
         {{"&File", {{2101, "&Open…\tCtrl+O"}, {2102, "Save &as…\tCtrl+Shift+S"}, {0, ""}, {2103, "E&xit\tAlt+F4"}}},
          {"&Language", {{2003, "&Русский"}, {2004, "&English"}}},
          {"&Help", {{2001, "Program &features\tF1"}, {2002, "&About"}}}}},
    };
    // GetMenuStringW cuts a text to 63 characters here, so an item longer than that could not
    // match its row.
    wchar_t text[64];
    for (const auto& b : bars) {
        menuCommand(b.Command);
        // Fetched again after each language command, so the checks hold whether the menu was
        // changed in place or replaced by a new one.
        HMENU bar = GetMenu(mainWindow);
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(GetMenuItemCount(bar), int(b.Popups.size()));
        for (size_t p = 0; p < b.Popups.size(); ++p) {
            SCOPED_TRACE(std::string(b.Lang) + " " + b.Popups[p].Title);
            // The titles are read by position, as an item that opens a popup has no command ID to
            // look it up by.
            GetMenuStringW(bar, UINT(p), text, 64, MF_BYPOSITION);
            EXPECT_EQ(narrow(text), b.Popups[p].Title);
            HMENU sub = GetSubMenu(bar, int(p));
            ASSERT_NE(sub, nullptr);
            const auto& items = b.Popups[p].Items;
            ASSERT_EQ(GetMenuItemCount(sub), int(items.size()));
            for (size_t i = 0; i < items.size(); ++i) {
                // For a separator GetMenuItemID gives 0 and the text is empty, which is what its
                // row {0, ""} expects.
                EXPECT_EQ(GetMenuItemID(sub, int(i)), items[i].first);
                GetMenuStringW(sub, int(i), text, 64, MF_BYPOSITION);
                EXPECT_EQ(narrow(text), items[i].second);
                const bool checked = GetMenuState(sub, UINT(i), MF_BYPOSITION) & MF_CHECKED;
                // Compared for every item of every popup, so the language in use must be checked
                // and nothing else may be: 2003 in Russian, 2004 in English.
                EXPECT_EQ(checked, items[i].first == b.Checked) << items[i].second;
            }
        }
    }
}

TEST_F(mainWindowTest, iconIsWrittenToTheTemporaryFolderAndShown) {
    // An icon file starts with a 6-byte header and a 16-byte entry for each image, so 22 bytes
    // could not even hold one image's data.
    ASSERT_GT(embeddedAppIconSize, 22u);
    const unsigned char header[] = {0, 0, 1, 0, 6, 0};   // reserved, type icon, six images
    // The header is three 16-bit numbers with the low byte first, so the pairs read 0, 1 and 6.
    EXPECT_EQ(std::memcmp(embeddedAppIcon, header, sizeof header), 0);

    const fs::path file = fs::temp_directory_path() / "bukvaritsa_app_icon.ico";
    // Binary mode keeps the bytes as they are, without turning CR LF into LF. If the file is
    // missing, the string stays empty and the size check fails.
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Has to stop the test when the sizes differ, because memcmp below reads as many bytes from
    // the embedded icon as the file has.
    ASSERT_EQ(bytes.size(), embeddedAppIconSize);
    EXPECT_EQ(std::memcmp(bytes.data(), embeddedAppIcon, bytes.size()), 0);

    EXPECT_NE(SendMessageW(mainWindow, WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_NE(SendMessageW(mainWindow, WM_GETICON, ICON_SMALL, 0), 0);
    EXPECT_NE(GetClassLongPtrW(mainWindow, GCLP_HICON), 0);
}

// The window's big and small icons are loaded for its DPI, at creation and again when it
// moves to a monitor of another scale; the icons they replace are destroyed.
TEST_F(mainWindowTest, theIconsFollowTheWindowsDpi) {
    // GetIconInfo hands out copies of the icon's bitmaps, which the caller must delete. A
    // monochrome icon has no colour bitmap, so the mask is measured instead; its height would be
    // doubled there, but its width is right. An icon that cannot be read gives 0, which no
    // expected size equals.
    const auto sideOf = [](HICON icon) {
        ICONINFO info{};
        if (!GetIconInfo(icon, &info)) return 0;
        BITMAP bitmap{};
        GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
        if (info.hbmColor) DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        return int(bitmap.bmWidth);
    };
    const auto iconOf = [](WPARAM kind) { return reinterpret_cast<HICON>(SendMessageW(mainWindow, WM_GETICON, kind, 0)); };
    // If the system's sizes were the same at every DPI, the size checks below would pass even with
    // icons that were never loaded again.
    ASSERT_GT(GetSystemMetricsForDpi(SM_CXICON, 192), GetSystemMetricsForDpi(SM_CXICON, 96))
        << "the system's icon sizes grow with the DPI";

    // These handles are kept so that the loop can check, after the icons are replaced, that the
    // old ones are gone.
    HICON big = iconOf(ICON_BIG), small = iconOf(ICON_SMALL);
    const UINT firstDpi = GetDpiForWindow(mainWindow);
    EXPECT_EQ(sideOf(big), GetSystemMetricsForDpi(SM_CXICON, firstDpi)) << "at creation";
    EXPECT_EQ(sideOf(small), GetSystemMetricsForDpi(SM_CXSMICON, firstDpi)) << "at creation";
    // Each DPI differs from the one before it in the list, and the last goes back down to 96, so
    // shrinking icons are covered too.
    for (const UINT dpi : {144u, 192u, 120u, 96u}) {
        SCOPED_TRACE(dpi);
        RECT at;
        GetWindowRect(mainWindow, &at);
        RECT suggested = {at.left, at.top, at.left + MulDiv(1220, int(dpi), 96), at.top + MulDiv(790, int(dpi), 96)};
        // Sent, not posted, so the window has handled the change by the time the call returns.
        SendMessageW(mainWindow, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        pump();
        EXPECT_EQ(sideOf(iconOf(ICON_BIG)), GetSystemMetricsForDpi(SM_CXICON, dpi));
        EXPECT_EQ(sideOf(iconOf(ICON_SMALL)), GetSystemMetricsForDpi(SM_CXSMICON, dpi));
        ICONINFO gone{};
        // GetIconInfo fails on a handle that no longer names an icon, which is how the test sees
        // that the old one was destroyed.
        EXPECT_FALSE(GetIconInfo(big, &gone)) << "the big icon it replaced is destroyed";
        EXPECT_FALSE(GetIconInfo(small, &gone)) << "the small icon it replaced is destroyed";
        // The new icons become the ones the next step must destroy.
        big = iconOf(ICON_BIG);
        small = iconOf(ICON_SMALL);
    }
}

TEST_F(mainWindowTest, storedTotalsShowInTheZeroState) {
    // The window from the fixture's setup was made before the file below existed, so it is closed
    // and another is created once the totals are stored.
    DestroyWindow(mainWindow);
    pump();
    fs::create_directories(statsFile().parent_path());
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the next line runs. It holds a negative count and a key besides the two totals, and
    // neither may spoil the reading.
    std::ofstream(statsFile(), std::ios::binary) << "{\"symbols\": 3, \"transliterations\": -2, \"other\": true}";
    // Has to come after the file is written and before the window is created, since the window's
    // first statistics line already shows the stored totals.
    startAllTimeCount({});
    // The text expected at the end is Russian, so the language is set before the controls get
    // their texts.
    currentLang = uiLanguage::Russian;
    ASSERT_NE(createMainWindow(false), nullptr);
    EXPECT_EQ(allTimeTotals().Transliterations, -2);
    EXPECT_EQ(allTimeTotals().Symbols, 3);
    // The word form follows the number without its sign: -2 takes the same form as 2,
    // "транслитерации", and 3 takes "символа", while a zero count reads "транслитераций" and
    // "символов".
    EXPECT_EQ(textOf(hStatAllTime), "За всё время: -2 транслитерации · 3 символа");
}
