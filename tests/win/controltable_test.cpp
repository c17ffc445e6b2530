// The rows of the control table as the window makes them: a place in the Tab order for
// each control that takes the focus and for no other, one handle and id per control, and
// the row's texts and tooltip on screen in each language. Where the controls lie (inside
// the window, clear of each other, at every scale) is layout_test's; whether each text
// fits its control is textfit_test's.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/win/control_rows.h"
#include "tests/win/window_fixture.h"
#include "window/controls.h"

using controlTableTest = windowTest;

TEST_F(controlTableTest, everyFocusableControlHasOnePlaceInTheTabOrder) {
    std::vector<int> places;
    for (const controlRow& row : controlTable()) {
        SCOPED_TRACE(rowName(row));
        const bool focusable = (GetWindowLongPtrW(*row.Handle, GWL_STYLE) & WS_TABSTOP) != 0;
        EXPECT_EQ(focusable, row.TabPosition > 0);
        if (row.TabPosition > 0) places.push_back(row.TabPosition);
    }
    std::sort(places.begin(), places.end());
    ASSERT_FALSE(places.empty());
    for (size_t i = 0; i < places.size(); ++i)
        EXPECT_EQ(places[i], int(i) + 1) << "the places run 1, 2, 3 ... with no gap and no place twice";
}

TEST_F(controlTableTest, eachRowIsItsOwnControl) {
    std::set<HWND> handles;
    std::set<UINT_PTR> ids;
    for (const controlRow& row : controlTable()) {
        SCOPED_TRACE(rowName(row));
        EXPECT_TRUE(handles.insert(*row.Handle).second) << "a second row for the same control";
        if (row.Id) EXPECT_TRUE(ids.insert(row.Id).second) << "the id of another control";
    }
}

TEST_F(controlTableTest, theRowsTextsAndTooltipsShowInEachLanguage) {
    const struct {
        UINT_PTR Command;
        const char* (*Of)(const uiText&);
    } languages[] = {
        {idMenuEnglish, [](const uiText& t) { return t.En; }},
        {idMenuRussian, [](const uiText& t) { return t.Ru; }},
    };
    for (const auto& language : languages) {
        menuCommand(language.Command);
        for (const controlRow& row : controlTable()) {
            SCOPED_TRACE(rowName(row) + (language.Command == idMenuEnglish ? " in English" : " in Russian"));
            EXPECT_EQ(row.Text.Ru == nullptr, row.Text.En == nullptr) << "a text in one language only";
            EXPECT_EQ(row.ToolTip.Ru == nullptr, row.ToolTip.En == nullptr) << "a tooltip in one language only";
            if (row.Text.Ru) {
                EXPECT_STRNE(language.Of(row.Text), "");
                EXPECT_EQ(textOf(*row.Handle), language.Of(row.Text));
            }
            if (row.ToolTip.Ru) EXPECT_EQ(toolTipText(*row.Handle), language.Of(row.ToolTip));
        }
    }
}
