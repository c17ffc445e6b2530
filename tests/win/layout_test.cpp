// The window at any scale and any size: the control table times the window's DPI, fonts
// of the scaled height, a layout that grows with the window and a smallest size at which
// every control is whole.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "tests/win/control_rows.h"
#include "tests/win/window_fixture.h"
#include "window/layout.h"

namespace {

// Maps both corners from screen coordinates into the parent's client area, where the table's X and
// Y are counted. The count of 2 makes MapWindowPoints read the RECT as two points.
RECT rectIn(HWND child) {
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// MulDiv rounds to the nearest whole number instead of cutting: at 120 DPI 1220 gives 1525, and
// 790 gives 987.5, so 988.
int scale(int length, UINT dpi) { return MulDiv(length, int(dpi), 96); }

bool isComboBox(const controlRow& p) { return _stricmp(p.ClassName, "ComboBox") == 0; }
// The button type is a number in the low style bits, not a flag, so it is masked out and compared
// whole. The class is checked too, as those bits mean something else in other classes.
bool isGroup(const controlRow& p) { return (p.Style & BS_TYPEMASK) == BS_GROUPBOX && _stricmp(p.ClassName, "Button") == 0; }

// Width and height are those of the whole window with its frame. The window may end up larger than
// asked, since its own smallest size still holds, so tests that need the real size read it back
// with outerSize.
void resizeWindow(int width, int height) {
    SetWindowPos(mainWindow, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    pump();
}

SIZE outerSize() {
    RECT r;
    GetWindowRect(mainWindow, &r);
    return {r.right - r.left, r.bottom - r.top};
}

// Every control's rectangle and font is the table's times dpi / 96, give or take a pixel.
void expectTableTimes(UINT dpi) {
    for (const controlRow& p : controlTable()) {
        SCOPED_TRACE(rowName(p) + " at " + std::to_string(dpi) + " DPI");
        const RECT r = rectIn(*p.Handle);
        EXPECT_NEAR(r.left, scale(p.X, dpi), 1);
        EXPECT_NEAR(r.top, scale(p.Y, dpi), 1);
        EXPECT_NEAR(r.right - r.left, scale(p.Width, dpi), 1);
        // Closed, a list is as high as its font makes it; the table has it opened.
        if (!isComboBox(p)) EXPECT_NEAR(r.bottom - r.top, scale(p.Height, dpi), 1);
        LOGFONTW lf{};
        // GetObjectW returns the bytes it filled in, so a control without a font of its own fails
        // here. An ASSERT in a helper leaves only the helper: the remaining rows are skipped, but
        // the calling test goes on.
        ASSERT_EQ(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(*p.Handle, WM_GETFONT, 0, 0)), sizeof lf, &lf),
                  int(sizeof lf));
        // A negative lfHeight asks for a character height without the internal leading. The
        // table's height is turned positive for scaling and the sign put back: -16 at 144 DPI
        // would become -24.
        EXPECT_EQ(lf.lfHeight, -scale(-fontAt96(p.Font).Height, dpi));
    }
}

// What the user sees go wrong in a layout: a control outside the window's client area,
// two controls over each other (a group holds its own), a control cut by its group's edge.
std::vector<std::string> layoutFaults() {
    std::vector<std::string> faults;
    RECT client;
    GetClientRect(mainWindow, &client);
    const auto name = [](const controlRow& p) { return rowName(p); };
    for (const controlRow& a : controlTable()) {
        const RECT ra = rectIn(*a.Handle);
        if (ra.left < 0 || ra.top < 0 || ra.right > client.right || ra.bottom > client.bottom)
            faults.push_back(name(a) + " leaves the client area");
        if (ra.right - ra.left <= 0 || ra.bottom - ra.top <= 0) faults.push_back(name(a) + " has no room");
        for (const controlRow& b : controlTable()) {
            // Takes each pair once and never a row with itself. Addresses stand for the order of
            // the rows, which works only while both loops walk the same stored table.
            if (&b <= &a) continue;
            const RECT rb = rectIn(*b.Handle);
            RECT both;
            // Right and bottom edges are exclusive, so controls that merely touch have an empty
            // intersection and are no fault.
            if (!IntersectRect(&both, &ra, &rb)) continue;
            const auto inside = [](const RECT& inner, const RECT& outer) {
                return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
                       inner.bottom <= outer.bottom;
            };
            // Only a group paired with an ordinary control may intersect, and then the control
            // must lie wholly within the group. Two groups, or two ordinary controls, may not
            // share a single pixel.
            if (isGroup(a) != isGroup(b)) {
                const RECT& group = isGroup(a) ? ra : rb;
                const RECT& member = isGroup(a) ? rb : ra;
                if (!inside(member, group)) faults.push_back(name(a) + " and " + name(b) + " cut each other");
            } else {
                faults.push_back(name(a) + " and " + name(b) + " overlap");
            }
        }
    }
    return faults;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += "\n  " + l;
    return out;
}

// A device context from GetDC starts with the system font, so the box's own font is selected
// before measuring. The old font goes back in before the context is released.
int lineHeightOf(HWND box) {
    HDC dc = GetDC(box);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(box, WM_GETFONT, 0, 0)));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(box, dc);
    return tm.tmHeight;
}

}  // namespace

using layoutTest = windowTest;

// Run at each LogPixels by tools/wine/wine_tests.sh; at 96 it is the table itself.
TEST_F(layoutTest, theTableTimesTheScreensScale) {
    const UINT dpi = GetDpiForWindow(mainWindow);
    // The table holds only for a window of 1220 by 790 times the scale. The first start may have
    // made the window smaller to fit the work area, so the size is set here again.
    resizeWindow(scale(1220, dpi), scale(790, dpi));
    expectTableTimes(dpi);
    EXPECT_TRUE(layoutFaults().empty()) << joined(layoutFaults());
}

TEST_F(layoutTest, aNewDpiLaysTheWindowOutAgain) {
    // Each step starts from the layout the previous one left, and the last returns to 96, so
    // scaling down is covered as well as up.
    for (const UINT dpi : {120u, 144u, 192u, 96u}) {
        SCOPED_TRACE(dpi);
        RECT at;
        GetWindowRect(mainWindow, &at);
        RECT suggested = {at.left, at.top, at.left + scale(1220, dpi), at.top + scale(790, dpi)};
        // Does what Windows does when a window reaches a monitor of another scale: the new DPI in
        // both halves of wParam, the proposed rectangle in lParam. At 144 DPI that rectangle is
        // 1830 by 1185.
        SendMessageW(mainWindow, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
        pump();
        GetWindowRect(mainWindow, &at);
        EXPECT_EQ(at.right - at.left, suggested.right - suggested.left) << "the suggested rectangle is taken";
        EXPECT_EQ(at.bottom - at.top, suggested.bottom - suggested.top);
        expectTableTimes(dpi);
    }
}

TEST_F(layoutTest, theBoxesGrowWithTheWindowAndNothingOverlaps) {
    // The starting point for every comparison below, so it is measured before the first resize.
    // The plain 1220, 790, 18, 500 and 112 are unscaled lengths, which hold at 96 DPI.
    const RECT text1 = rectIn(hText1), text2 = rectIn(hText2);
    const struct {
        const char* Name;
        int Width, Height;   // 0: maximised
    } sizes[] = {
        {"wider and taller", 1600, 1000},
        {"a little wider", 1221, 790},
        {"only taller", 1220, 950},
        {"maximised", 0, 0},
        {"the first size again", 1220, 790},
    };
    for (const auto& s : sizes) {
        SCOPED_TRACE(s.Name);
        if (s.Width) {
            // Restoring ends a maximised state left by the step before, but it also shows the
            // window, so the window is hidden again before it gets its size.
            ShowWindow(mainWindow, SW_RESTORE);
            ShowWindow(mainWindow, SW_HIDE);
            resizeWindow(s.Width, s.Height);
        } else {
            ShowWindow(mainWindow, SW_MAXIMIZE);
            pump();
        }
        const SIZE outer = outerSize();
        // At 1600 by 1000 the extra is 380 and 210: each box becomes 190 wider and 210 taller, and
        // the settings row starts at 710. At 1221 the half of 1 is 0, and the tolerance lets
        // either pane have the odd pixel.
        const int extraWidth = outer.cx - 1220, extraHeight = outer.cy - 790;
        const RECT a = rectIn(hText1), b = rectIn(hText2);
        // The panes share the extra width, give or take the odd pixel, and the boxes take
        // all the extra height.
        EXPECT_NEAR(a.right - a.left, text1.right - text1.left + extraWidth / 2, 1);
        EXPECT_NEAR(b.right - b.left, text2.right - text2.left + extraWidth / 2, 1);
        EXPECT_EQ(a.bottom - a.top, text1.bottom - text1.top + extraHeight);
        EXPECT_EQ(b.bottom - b.top, a.bottom - a.top);
        // The header stays; the settings row moves down and keeps its height.
        EXPECT_EQ(rectIn(hTitle).top, 18);
        EXPECT_EQ(rectIn(hGroupSettings).top, 500 + extraHeight);
        EXPECT_EQ(rectIn(hGroupSettings).bottom - rectIn(hGroupSettings).top, 112);
        EXPECT_TRUE(layoutFaults().empty()) << joined(layoutFaults());
        if (s.Width == 0) {
            // Maximised, the window fills the work area.
            RECT client, area;
            GetClientRect(mainWindow, &client);
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
            // A maximised frame may reach past the work area, hence "at least". The client area
            // lacks the caption and the menu bar, so its height is only held to more than 80 per
            // cent.
            EXPECT_GE(outer.cx, area.right - area.left);
            EXPECT_GT(client.bottom, (area.bottom - area.top) * 8 / 10);
        }
    }
    ShowWindow(mainWindow, SW_RESTORE);
    ShowWindow(mainWindow, SW_HIDE);
    resizeWindow(1220, 790);
    // Back at the first size the match is exact, with no tolerance, so rounding must not add up
    // over the resizes. Height is left out because a closed list is lower than its row says.
    for (const controlRow& p : controlTable()) {
        SCOPED_TRACE(rowName(p));
        const RECT r = rectIn(*p.Handle);
        EXPECT_EQ(r.left, p.X);
        EXPECT_EQ(r.top, p.Y);
        EXPECT_EQ(r.right - r.left, p.Width);
    }
}

TEST_F(layoutTest, theSmallestWindowKeepsEveryControlWhole) {
    // Asks for far less than the window allows, so what is measured is the smallest size the
    // window enforces.
    resizeWindow(400, 300);
    const SIZE outer = outerSize();
    EXPECT_GE(outer.cx, 1100);
    EXPECT_LE(outer.cx, 1220) << "as wide as the settings row needs";
    EXPECT_GE(outer.cy, 550);
    EXPECT_LE(outer.cy, 680) << "the text boxes give up their height";
    EXPECT_TRUE(layoutFaults().empty()) << joined(layoutFaults());
    for (HWND box : {hText1, hText2}) {
        RECT client;
        GetClientRect(box, &client);
        // The division drops a partly visible line, so between five and six whole lines must fit.
        // The upper limit shows that the boxes really shrank.
        EXPECT_GE(client.bottom / lineHeightOf(box), 5) << "lines shown";
        EXPECT_LE(client.bottom / lineHeightOf(box), 6) << "lines shown";
    }
}

// Run on a 1366x768 screen by tools/wine/wine_tests.sh, and at each LogPixels.
TEST_F(layoutTest, theFirstStartFitsTheWorkArea) {
    // Nothing is resized first: this is the rectangle the window was created with.
    RECT window, area;
    GetWindowRect(mainWindow, &window);
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    const UINT dpi = GetDpiForWindow(mainWindow);
    EXPECT_GE(window.left, area.left);
    EXPECT_GE(window.top, area.top);
    EXPECT_LE(window.right, area.right);
    EXPECT_LE(window.bottom, area.bottom);
    // The wanted size gives way to the work area: at 144 DPI 1830 is wanted, and an area 1366 wide
    // leaves 1366. LONG is named because the two arguments differ in type.
    EXPECT_EQ(window.right - window.left, std::min<LONG>(scale(1220, dpi), area.right - area.left));
    EXPECT_EQ(window.bottom - window.top, std::min<LONG>(scale(790, dpi), area.bottom - area.top));
    EXPECT_TRUE(layoutFaults().empty()) << joined(layoutFaults());
}

// Needs no window, only rectangles. A side longer than the area is cut to it, otherwise the size
// is kept and the window moved: 1000 to 2220 is 1220 wide, so in an area ending at 1366 it starts
// at 146. The second monitor's area begins at 1920, which shows that positions are held to the
// area's own corner and not to zero.
TEST(fitIntoArea, aWindowIsMadeSmallerAndMovedIntoTheWorkArea) {
    const RECT laptop = {0, 0, 1366, 728};   // 1366x768 with the taskbar below
    const struct {
        const char* Name;
        RECT Window, Area, Want;
    } cases[] = {
        {"fits already",            {100, 50, 1320, 700},   laptop,                   {100, 50, 1320, 700}},
        {"too tall",                {100, 50, 1320, 840},   laptop,                   {100, 0, 1320, 728}},
        {"too wide and tall",       {0, 0, 1830, 1185},     laptop,                   {0, 0, 1366, 728}},
        {"off to the right",        {1000, 10, 2220, 800},  laptop,                   {146, 0, 1366, 728}},
        {"off to the left, above",  {-500, -80, 720, 500},  laptop,                   {0, 0, 1220, 580}},
        {"a second monitor",        {1900, 40, 3120, 830},  {1920, 0, 3840, 1040},    {1920, 40, 3140, 830}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const RECT got = fitIntoArea(c.Window, c.Area);
        EXPECT_TRUE(EqualRect(&got, &c.Want)) << got.left << "," << got.top << " " << got.right << "," << got.bottom;
    }
}
