// Every text fits its control, in both languages and with six-digit statistics, measured
// in the controls' own fonts. Under Wine "Segoe UI" is drawn with a stand-in of the same
// widths (tools/wine/wine_fonts.sh); on Windows it is Segoe UI itself.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/schemes/modes.h"
#include "stats/counter.h"
#include "tests/win/window_fixture.h"
#include "window/conversion.h"
#include "window/statsview.h"
#include "window/textfit.h"

namespace {

struct cut {
    std::string Control;
    std::string Text;
    int Needed;
    int Room;
};

int clientWidth(HWND h) {
    RECT r{};
    GetClientRect(h, &r);
    return r.right - r.left;
}

std::string classOf(HWND h) {
    wchar_t cls[32] = {};
    GetClassNameW(h, cls, 32);
    return narrow(cls);
}

// The room for the chosen entry of a closed drop-down list: the text area beside the
// button, less the few pixels by which the entry is drawn in from its edges.
// The width of text in the control's font made for 96 DPI, times the control's scale. Each
// glyph's width is rounded to whole pixels at each size, so at another scale a text can
// take up to a pixel or so per ten characters more than the scaled layout gives it; what
// fits at 96 DPI then counts as fitting.
int scaledWidthFrom96(HWND control, const std::string& text) {
    const UINT dpi = GetDpiForWindow(control);
    if (dpi == 96 || dpi == 0) return textWidth(control, text);
    LOGFONTW lf{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof lf, &lf);
    lf.lfHeight = MulDiv(lf.lfHeight, 96, int(dpi));
    HFONT font = CreateFontIndirectW(&lf);
    HDC dc = GetDC(control);
    HGDIOBJ old = SelectObject(dc, font);
    const std::wstring w = wide(text);
    SIZE size{};
    GetTextExtentPoint32W(dc, w.c_str(), int(w.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    DeleteObject(font);
    return MulDiv(size.cx, int(dpi), 96);
}

int closedRoom(HWND combo) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    if (!GetComboBoxInfo(combo, &info)) return 0;
    return int(info.rcItem.right - info.rcItem.left) - 4;
}

// The entries that a closed list shows cut. The mode list keeps its width: the settings
// row has no room left once the direction and case lists show their entries whole; nor
// has the direction list for its longest entry, the reading by words. Opened, the list
// shows these whole, and chosen, the notice under the row names the mode or the direction.
const struct {
    HWND* List;
    const char* Entry;
    const char* Notice;   // what the notice says when the entry is chosen
} closedCuts[] = {
    {&hMode, "✉ Международная телеграмма",    "Телеграмма выводится"},
    {&hMode, "BGN/PCGN без диакритики",       "BGN/PCGN без ë и точек"},
    {&hMode, "ALA-LC (Библиотека Конгресса)", "ALA-LC: библиотечные"},
    {&hMode, "ГОСТ 16876-71 без диакритики",  "ГОСТ 16876-71, таблица без диакритики"},
    {&hMode, "ГОСТ Р 52290 (дорожные знаки)", "ГОСТ Р 52290: дорожные знаки"},
    {&hMode, "ALA-LC (Library of Congress)",  "ALA-LC: library"},
    {&hMode, "GOST 16876-71, no diacritics",  "GOST 16876-71, the table without diacritics"},
    {&hMode, "GOST R 52290 (road signs)",     "GOST R 52290: road signs"},
    {&hDirection, "↔ Латиница → русский (по словам)", "По словам: словарь выбирает"},
    {&hDirection, "↔ Latin → Russian (by words)",     "By words: a dictionary picks"},
};

bool closedCutAllowed(HWND list, const std::string& entry) {
    return std::any_of(std::begin(closedCuts), std::end(closedCuts),
                       [&](const auto& c) { return *c.List == list && entry == c.Entry; });
}

// Measures what each label, button, group and drop-down list shows against the room the
// control gives it; what does not fit comes back. The boxes hold the user's own text.
std::vector<cut> cutTexts() {
    std::vector<cut> cuts;
    for (HWND c = GetWindow(mainWindow, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        const std::string cls = classOf(c);
        const DWORD style = DWORD(GetWindowLongPtrW(c, GWL_STYLE));
        RECT r;
        GetWindowRect(c, &r);
        MapWindowPoints(HWND_DESKTOP, mainWindow, reinterpret_cast<POINT*>(&r), 2);
        const std::string name = cls + " at " + std::to_string(r.left) + "," + std::to_string(r.top);
        const auto measure = [&](const std::string& text, int room, const char* where = "") {
            const int needed = textWidth(c, text);
            if (needed > room && scaledWidthFrom96(c, text) > room) cuts.push_back({name + where, text, needed, room});
        };
        if (_stricmp(cls.c_str(), "Static") == 0) {
            // The replacement breakdown may run past the window; it shows where it is cut.
            if ((style & SS_ELLIPSISMASK) == SS_ENDELLIPSIS) continue;
            measure(textOf(c), clientWidth(c));
        } else if (_stricmp(cls.c_str(), "Button") == 0) {
            // A group's caption starts a little way in; a button's text keeps clear of its
            // edge on both sides.
            measure(textOf(c), clientWidth(c) - ((style & BS_TYPEMASK) == BS_GROUPBOX ? 16 : 6));
        } else if (_stricmp(cls.c_str(), "ComboBox") == 0) {
            // Opened, every entry shows whole. Closed, the chosen entry is drawn beside the
            // button, a few pixels in from the edge; each entry in turn may be the chosen one.
            const int opened = int(SendMessageW(c, CB_GETDROPPEDWIDTH, 0, 0)) - 2 * GetSystemMetrics(SM_CXEDGE) - 4;
            const int closed = closedRoom(c);
            const int count = int(SendMessageW(c, CB_GETCOUNT, 0, 0));
            for (int i = 0; i < count; ++i) {
                const std::string entry = comboEntry(c, i);
                measure(entry, opened, " opened");
                if (!closedCutAllowed(c, entry)) measure(entry, closed, " closed");
            }
        }
    }
    return cuts;
}

std::string describe(const std::vector<cut>& cuts) {
    std::string out;
    for (const cut& c : cuts)
        out += "\n  " + c.Control + ": \"" + c.Text + "\" needs " + std::to_string(c.Needed) + " px, has " +
               std::to_string(c.Room);
    return out;
}

std::string repeated(std::string_view piece, int times) {
    std::string out;
    out.reserve(piece.size() * size_t(times));
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

}  // namespace

using textFitTest = windowTest;

TEST_F(textFitTest, theFontHasSegoeUiWidths) {
    // Wine without the stand-in draws DejaVu Sans, far wider: then the measurements below
    // would say nothing about Windows.
    HFONT segoe = CreateFontW(-16, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Segoe UI");
    HDC dc = GetDC(mainWindow);
    HGDIOBJ old = SelectObject(dc, segoe);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    SIZE size{};
    GetTextExtentPoint32W(dc, L"Bukvaritsa", 10, &size);
    SelectObject(dc, old);
    ReleaseDC(mainWindow, dc);
    DeleteObject(segoe);
    EXPECT_EQ(narrow(face), "Segoe UI");
    // "Bukvaritsa" at 16 px takes about 70 px in Segoe UI and up to 76 in fonts of Arial's
    // widths (Nimbus Sans, the stand-in); DejaVu Sans takes over 80.
    EXPECT_GE(size.cx, 66) << "the font is far narrower than Segoe UI";
    EXPECT_LE(size.cx, 76) << size.cx << " px: not a font of Segoe UI's widths; under Wine run tools/wine/wine_fonts.sh on the prefix";
}

// The ink of one character drawn in the window's font, as black-and-white pixels.
std::vector<bool> inkOf(wchar_t ch) {
    constexpr int size = 40;
    HDC screen = GetDC(mainWindow);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, size, size);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HGDIOBJ oldFont = SelectObject(dc, hFont);
    RECT r{0, 0, size, size};
    FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    TextOutW(dc, 4, 4, &ch, 1);
    std::vector<bool> ink;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) ink.push_back(GetRValue(GetPixel(dc, x, y)) < 224);
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(mainWindow, screen);
    return ink;
}

TEST_F(textFitTest, theSymbolsOfTheTextsHaveGlyphs) {
    // Segoe UI lacks some of them too; Windows draws them from linked fonts, and so must
    // the stand-in, or the texts measure narrower than they are and pictures show gaps.
    const std::vector<bool> missing = inkOf(L'\xE000');   // a private-use character: no font draws it
    for (wchar_t symbol : std::wstring(L"✎✓⚙◈↺⧉⋯＋✈✉↔→↓⇄")) {
        SCOPED_TRACE(narrow(std::wstring(1, symbol)));
        const std::vector<bool> ink = inkOf(symbol);
        EXPECT_GT(std::count(ink.begin(), ink.end(), true), 4) << "drawn blank";
        EXPECT_NE(ink, missing) << "drawn as the missing-glyph shape; under Wine run tools/wine/wine_fonts.sh on the prefix";
    }
}

TEST_F(textFitTest, everyTextFitsInBothLanguages) {
    // Six-digit figures: a text of 10,000 lines and over 400,000 characters, and stored
    // totals of six digits. Digits are equally wide, so any six-digit figures fit then.
    const std::string manyLines = repeated("Ёж и ёлка, щи да каша; ёж и ёлка, щи да каша.\r\n", 10000);
    // A real text's breakdown: twelve entries with five-digit counts.
    const std::string prose = repeated("Съешь же ещё этих мягких французских булок, да выпей чаю.\r\n", 2000);
    for (const char* lang : {"ru", "en"}) {
        SCOPED_TRACE(lang);
        menuCommand(std::string(lang) == "en" ? idMenuEnglish : idMenuRussian);
        startAllTimeCount({999999, 999999});
        for (int mode = 0; mode < int(SendMessageW(hMode, CB_GETCOUNT, 0, 0)); ++mode) {
            choose(hMode, mode);   // every notice
            EXPECT_TRUE(cutTexts().empty()) << describe(cutTexts()) << "mode " << mode;
        }
        choose(hMode, 0);
        choose(hDirection, 1);   // the reverse notice
        EXPECT_TRUE(cutTexts().empty()) << describe(cutTexts());
        choose(hDirection, 2);   // the notices of the reading by words: its own, and informal's
        EXPECT_TRUE(cutTexts().empty()) << describe(cutTexts());
        choose(hMode, int(modeIndex(modeFor("informal"))));
        EXPECT_TRUE(cutTexts().empty()) << describe(cutTexts());
        choose(hMode, 0);
        choose(hDirection, 0);

        setText(hText1, manyLines);
        performTransliteration();
        ASSERT_NE(textOf(hStatCurrent).find("10001 "), std::string::npos) << textOf(hStatCurrent);
        EXPECT_TRUE(cutTexts().empty()) << describe(cutTexts()) << textOf(hStatCurrent) << "\n" << textOf(hStatAllTime);
        setText(hText1, prose);
        performTransliteration();
        EXPECT_TRUE(cutTexts().empty()) << describe(cutTexts()) << textOf(hStatReplacements);
        setText(hText1, "");
        performTransliteration();
        EXPECT_TRUE(cutTexts().empty()) << describe(cutTexts());
    }
}

TEST_F(textFitTest, anEntryCutInTheClosedListIsNamedByTheNotice) {
    for (const auto& c : closedCuts) {
        SCOPED_TRACE(c.Entry);
        HWND list = *c.List;
        int index = -1;
        for (UINT_PTR lang : {idMenuRussian, idMenuEnglish}) {
            menuCommand(lang);
            for (int i = 0; i < int(SendMessageW(list, CB_GETCOUNT, 0, 0)) && index < 0; ++i)
                if (comboEntry(list, i) == c.Entry) index = i;
            if (index >= 0) break;
        }
        ASSERT_GE(index, 0) << "no such entry in either language";
        // Listed only while it is cut: an entry that fits again leaves the table.
        EXPECT_GT(textWidth(list, c.Entry), closedRoom(list)) << "fits the closed list now";
        if (list == hDirection) choose(hMode, 0);   // SEO has no notice of its own: the direction's shows
        choose(list, index);
        EXPECT_NE(textOf(hNotice).find(c.Notice), std::string::npos) << textOf(hNotice);
    }
}
