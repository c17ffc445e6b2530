// The mode list: the nine first modes in their places, the schemes with context tables after
// them, their notices, and a list that opens on about twenty entries.
#include "tests/win/window_fixture.h"

#include <set>
#include <string>

#include "engine/pipeline.h"

using modeListTest = windowTest;

TEST_F(modeListTest, theNewSchemesFollowTheNine) {
    ASSERT_EQ(SendMessageW(hMode, CB_GETCOUNT, 0, 0), LRESULT(modeValues.size()));
    // The tests here pick a mode by its position, so a scheme inserted in the middle would make
    // them test another one. The entries at 8 and 9 pin the border between the two groups.
    EXPECT_EQ(comboEntry(hMode, 0), "SEO (Яндекс и Google)");
    EXPECT_EQ(comboEntry(hMode, 8), "✎ Свой вариант");
    EXPECT_EQ(comboEntry(hMode, 9), "Википедия");
    EXPECT_EQ(comboEntry(hMode, 30), "Яндекс Деньги");
    menuCommand(idMenuEnglish);
    EXPECT_EQ(comboEntry(hMode, 8), "✎ Custom variant");
    EXPECT_EQ(comboEntry(hMode, 12), "ALA-LC (Library of Congress)");
    EXPECT_EQ(comboEntry(hMode, 30), "Yandex Money");
}

TEST_F(modeListTest, aNewSchemeConvertsWithItsContextAndTellsWhatItIsFor) {
    choose(hMode, 9);   // wikipedia
    // The sentence holds the context cases: the first Е gives Ye while the one inside the word
    // stays e, and ъе gives ye in both other words.
    typeText(hText1, "Елена въехала в подъезд");
    EXPECT_EQ(textOf(hText2), "Yelena vyekhala v podyezd");
    EXPECT_EQ(textOf(hNotice), "Википедия: англоязычные статьи о России. Ї, Ђ и др. — простой латиницей.");
    // A mode's own notice wins over the reverse notice, as for the nine.
    choose(hDirection, 1);
    EXPECT_EQ(textOf(hNotice), "Википедия: англоязычные статьи о России. Ї, Ђ и др. — простой латиницей.");
    menuCommand(idMenuEnglish);
    EXPECT_EQ(textOf(hNotice), "Wikipedia: English-language articles about Russia. Ї, Ђ etc.: plain Latin.");
    EXPECT_EQ(selectionOf(hMode), 9);

    // Every new mode has a notice of its own in both languages.
    for (int lang = 0; lang < 2; ++lang) {
        menuCommand(lang == 0 ? idMenuRussian : idMenuEnglish);
        std::set<std::string> notices;
        // The direction is still the reverse one chosen above. If its notice won over the modes'
        // own, the set would shrink to a single text.
        for (int i = 9; i < int(modeValues.size()); ++i) {
            choose(hMode, i);
            notices.insert(textOf(hNotice));
        }
        // A set drops repeats, so its size equals the number of new modes only if no two share a
        // notice. One mode falling back to the general notice would still be unique, hence the
        // check after this.
        EXPECT_EQ(notices.size(), modeValues.size() - 9);
        EXPECT_EQ(notices.count(lang == 0 ? "Выберите режим и начните вводить текст." : "Select a mode and start typing."), 0u);
    }
}

TEST_F(modeListTest, statisticsCountTheLetterTable) {
    menuCommand(idMenuEnglish);
    choose(hMode, 9);   // wikipedia
    typeText(hText1, "Ель");
    EXPECT_EQ(textOf(hText2), "Yel");
    // The counts name the letter table's Е→E although the text has Ye from its context. A letter
    // that gives nothing is shown with ∅.
    EXPECT_EQ(textOf(hStatReplacements), "Details: Е→E (1); л→l (1); ь→∅ (1)");
}

TEST_F(modeListTest, theListOpensOnAboutTwentyEntries) {
    SendMessageW(hMode, CB_SHOWDROPDOWN, TRUE, 0);
    pump();
    COMBOBOXINFO info{};
    // GetComboBoxInfo fails unless the size is filled in beforehand.
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(hMode, &info));
    RECT list{};
    GetClientRect(info.hwndList, &list);
    const int itemHeight = int(SendMessageW(hMode, CB_GETITEMHEIGHT, 0, 0));
    // The list is closed before the checks, once everything is measured, so a failed one doesn't
    // leave it open. A client height of 360 with items of 18 makes 20 entries.
    SendMessageW(hMode, CB_SHOWDROPDOWN, FALSE, 0);
    ASSERT_GT(itemHeight, 0);
    const int visible = (list.bottom - list.top) / itemHeight;
    EXPECT_GE(visible, 18) << list.bottom - list.top << " px, items of " << itemHeight;
    EXPECT_LE(visible, 24) << list.bottom - list.top << " px, items of " << itemHeight;
}

TEST_F(modeListTest, theOpenedListScrollsToItsLastEntry) {
    SendMessageW(hMode, CB_SHOWDROPDOWN, TRUE, 0);
    pump();
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(hMode, &info));
    const bool scrollBar = GetWindowLongPtrW(info.hwndList, GWL_STYLE) & WS_VSCROLL;
    const int count = int(SendMessageW(info.hwndList, LB_GETCOUNT, 0, 0));
    // A list scrolls no further than its end, so asking for the last entry at the top leaves it at
    // the bottom of a full page.
    SendMessageW(info.hwndList, LB_SETTOPINDEX, WPARAM(count - 1), 0);
    RECT list{}, last{};
    GetClientRect(info.hwndList, &list);
    SendMessageW(info.hwndList, LB_GETITEMRECT, WPARAM(count - 1), reinterpret_cast<LPARAM>(&last));
    SendMessageW(hMode, CB_SHOWDROPDOWN, FALSE, 0);
    EXPECT_TRUE(scrollBar) << "the list shows a scroll bar";
    EXPECT_EQ(count, int(modeValues.size()));
    // Item rectangles are in the list's client coordinates, so an entry scrolled out of view lies
    // above its top or below its bottom.
    EXPECT_GE(last.top, list.top);
    EXPECT_LE(last.bottom, list.bottom) << "the last entry shows whole";
}
