// The Win32 wrappers over real controls of a window of the test's own.
#include "engine/pipeline.h"
#include "tests/win/window_fixture.h"
#include "window/controls.h"
#include "window/win32api.h"

namespace {

// Gives each test a fresh top-level window that is not shown, as WS_VISIBLE is not among its
// styles. The controls the tests make are its children, so DestroyWindow in TearDown takes them
// along and no test has to destroy its own.
class win32apiTest : public ::testing::Test {
protected:
    HWND Parent = nullptr;
    void SetUp() override {
        Parent = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr, nullptr,
                                 nullptr);
        ASSERT_NE(Parent, nullptr);
    }
    void TearDown() override { DestroyWindow(Parent); }

    HWND edit(DWORD style = WS_CHILD | ES_MULTILINE) {
        return CreateWindowExW(0, L"EDIT", L"", style, 0, 0, 200, 100, Parent, nullptr, nullptr, nullptr);
    }
    // There is no CBS_SORT in the style, so entries stay in the order they were added. The tests
    // need that, since a selection index is turned into a key by its position.
    HWND combo() {
        return CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 200, 200, Parent, nullptr,
                               nullptr, nullptr);
    }
};

}  // namespace

TEST_F(win32apiTest, textsGoInAndComeBackUnchanged) {
    const struct {
        const char* Name;
        std::string Text;
    } cases[] = {
        {"empty", ""},
        {"two lines", "a\r\nb"},
        {"Cyrillic", "Съешь же ещё"},
        {"outside the basic plane", "𝔸😀"},
        {"lone high surrogate", "a\xED\xA0\x80z"},
        {"lone low surrogate at the end", "\xED\xB0\x80"},
    };
    HWND box = edit();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        setWindowText(box, c.Text);
        EXPECT_EQ(getWindowText(box), c.Text);
        // utf16Slice counts the terminating zero and the control does not, hence the minus one.
        // For "𝔸😀" the slice has 5 units, two surrogate pairs and the zero, and the control
        // reports 4.
        EXPECT_EQ(GetWindowTextLengthW(box), int(utf16Slice(c.Text).size() - 1));
    }
}

TEST_F(win32apiTest, typedLinesComeBackWithCarriageReturns) {
    HWND box = edit(WS_CHILD | ES_MULTILINE | ES_WANTRETURN);
    // WM_CHAR with a carriage return is what the Enter key produces. With ES_WANTRETURN the
    // multi-line box stores it as a full \r\n, so three messages leave four characters.
    for (wchar_t c : std::wstring(L"a\rb")) SendMessageW(box, WM_CHAR, c, 1);
    EXPECT_EQ(getWindowText(box), "a\r\nb");
}

TEST_F(win32apiTest, loneSurrogateReachesTheControlAsItsOwnUnit) {
    HWND box = edit();
    // The three bytes are the UTF-8 pattern applied to a surrogate: ED gives 0xD000, A0 adds 0x800
    // and BD adds 0x3D, which makes 0xD83D. Plain GetWindowTextW reads it back, so that two
    // conversions with matching mistakes cannot hide each other.
    setWindowText(box, "\xED\xA0\xBD");
    wchar_t units[4] = {};
    GetWindowTextW(box, units, 4);
    EXPECT_EQ(units[0], 0xD83D);
    EXPECT_EQ(units[1], 0);
}

TEST_F(win32apiTest, invalidBytesBecomeReplacementCharacters) {
    HWND box = edit();
    // The literal is split because b is a hex digit and would be taken into the \xFF escape. FF
    // cannot occur in UTF-8, and C3 is a lead byte whose continuation is cut off by the end of the
    // text; each becomes one U+FFFD.
    setWindowText(box, "a\xFF" "b\xC3");
    EXPECT_EQ(getWindowText(box), "a\uFFFDb\uFFFD");
}

TEST_F(win32apiTest, textWithNulBecomesANullPointer) {
    using namespace std::string_literals;
    // The s suffix keeps the zero inside the string; a plain literal would end at "a" and convert
    // normally.
    EXPECT_EQ(static_cast<const wchar_t*>(utf16Ptr("a\0b"s)), nullptr);
    EXPECT_TRUE(utf16Slice("a\0b"s).empty());
    const wchar_t* empty = utf16Ptr("");
    ASSERT_NE(empty, nullptr) << "the empty text is a single zero unit, not null";
    EXPECT_EQ(utf16Slice(""), std::u16string(1, u'\0'));
    // The explicit length 4 counts one unit for я, two for the emoji and one for the zero written
    // in the literal.
    EXPECT_EQ(utf16Slice("я😀"), std::u16string(u"я😀\0", 4));
}

TEST_F(win32apiTest, handleZeroDoesNothingHarmful) {
    EXPECT_EQ(getWindowText(nullptr), "");
    setWindowText(nullptr, "lost");
    setComboItems(nullptr, std::vector<const char*>{"a"}, 0);
    // Without a list there is no selection to read, and the answer falls back to the first key of
    // modeValues.
    EXPECT_EQ(selectedValue(nullptr, modeValues), "seo");
    EXPECT_EQ(sendMessage(nullptr, WM_GETTEXTLENGTH, 0, 0), 0);
}

TEST_F(win32apiTest, selectedValueReadsTheListSelection) {
    HWND list = combo();
    const std::vector<const char*> entries{"one", "two", "three", "four"};
    for (const char* e : entries) addComboString(list, e);
    const struct {
        int Selected;
        const char* Key;
    } cases[] = {
        {-1, "probel"},   // nothing selected: the first key
        {0, "probel"},
        {2, "nignee"},
        {3, "custom"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Selected);
        // An index of -1 clears the selection. The entry texts play no part in the result: index 2
        // gives "nignee" although the entry reads "three".
        SendMessageW(list, CB_SETCURSEL, WPARAM(c.Selected), 0);
        EXPECT_EQ(getComboSel(list), c.Selected);
        EXPECT_EQ(selectedValue(list, delimiterValues), c.Key);
    }
}

TEST_F(win32apiTest, setComboItemsRefillsAndSelects) {
    HWND list = combo();
    const std::vector<const char*> ru{"один", "два", "три"};
    const std::vector<const char*> en{"one", "two", "three"};

    setComboItems(list, ru, -1);   // fresh and empty: comes out on the first entry
    EXPECT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(getComboSel(list), 0);
    EXPECT_EQ(comboEntry(list, 1), "два");

    setComboSel(list, 2);
    // The argument is evaluated before the call, so the selection is read while the old entries
    // are still there. Read after the refill it would be lost.
    setComboItems(list, en, getComboSel(list));
    EXPECT_EQ(SendMessageW(list, CB_GETCOUNT, 0, 0), 3) << "old entries are gone";
    EXPECT_EQ(getComboSel(list), 2);
    EXPECT_EQ(comboEntry(list, 0), "one");
    EXPECT_EQ(comboEntry(list, 2), "three");

    setComboItems(list, en, 7);   // past the end: no selection, read as the first key
    EXPECT_EQ(getComboSel(list), -1);
    EXPECT_EQ(selectedValue(list, directionValues), "forward");
}

TEST_F(win32apiTest, createControlGivesTheCommonFont) {
    // hFont is shared by the whole program, so the old value is put back at the end for the tests
    // that follow in this process.
    HFONT saved = hFont;
    hFont = createFont(-16, FW_NORMAL);
    HWND label = createControl(0, "STATIC", "метка", WS_CHILD, 1, 2, 30, 40, Parent, 77);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)), hFont);
    EXPECT_EQ(getWindowText(label), "метка");
    EXPECT_EQ(GetDlgCtrlID(label), 77);
    RECT r;
    GetWindowRect(label, &r);
    // A plain WS_CHILD label has no border or caption, so its window rectangle is exactly the size
    // asked for.
    EXPECT_EQ(r.right - r.left, 30);
    EXPECT_EQ(r.bottom - r.top, 40);

    LOGFONTW lf{};
    ASSERT_EQ(GetObjectW(hFont, sizeof lf, &lf), int(sizeof lf));
    EXPECT_EQ(lf.lfHeight, -16);
    EXPECT_EQ(lf.lfWeight, FW_NORMAL);
    EXPECT_EQ(narrow(lf.lfFaceName), "Segoe UI");

    EXPECT_EQ(createControl(0, "NoSuchClass", "", WS_CHILD, 0, 0, 1, 1, Parent, 78), nullptr);
    hFont = nullptr;   // no common font: the control keeps the system's
    HWND plain = createControl(0, "STATIC", "", WS_CHILD, 0, 0, 1, 1, Parent, 79);
    EXPECT_EQ(SendMessageW(plain, WM_GETFONT, 0, 0), 0);
    hFont = saved;
}

TEST_F(win32apiTest, procedureTableLooksUpTheSystemProcedures) {
    const struct {
        const char* Name;
        void* Address;
        const wchar_t* Library;
    } cases[] = {
        {"SendMessageW", reinterpret_cast<void*>(procSendMessageW.resolve()), L"user32.dll"},
        {"GlobalFree", reinterpret_cast<void*>(procGlobalFree.resolve()), L"kernel32.dll"},
        {"CreateSolidBrush", reinterpret_cast<void*>(procCreateSolidBrush.resolve()), L"gdi32.dll"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // One procedure is taken from each of three libraries. GetModuleHandleW finds a library
        // already loaded in the process and loads nothing itself.
        EXPECT_EQ(c.Address, reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(c.Library), c.Name)));
    }
    EXPECT_EQ(hiword(MAKEWPARAM(1001, EN_CHANGE)), EN_CHANGE);
    // Bits above the low 32 must not leak into the answer: the low half is 0x00010002, whose high
    // word is 1.
    EXPECT_EQ(hiword(WPARAM(0xFFFFFFFF00010002ull)), 1);
}
