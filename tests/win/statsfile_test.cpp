// A stats.json that the window cannot use: kept under another name before the first count
// writes a new one, and the notice line says so in the interface language.
#include <fstream>
#include <iterator>

#include "window/mainwindow.h"
#include "tests/win/window_fixture.h"

namespace {

using statsFileTest = windowTest;

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(statsFileTest, anUnusableFileIsKeptAsideAndTheNoticeSaysSo) {
    const struct {
        UINT_PTR Language;
        const char* Source;
        int Symbols;   // the letters it replaces
        const char* KeptAs;
        const char* Notice;
    } cases[] = {
        {idMenuRussian, "Привет", 6, "stats.json.bad",
         "Файл статистики не читался и сохранён как stats.json.bad; счёт продолжается с нуля."},
        {idMenuEnglish, "Щука", 4, "stats.json.bad.1",
         "The statistics file could not be read and was kept as stats.json.bad.1; counting starts from zero."},
    };
    fs::create_directories(statsFile().parent_path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.KeptAs);
        const std::string broken = "{\"transliterations\": 1000, \"symbols\": 500.0}";
        std::ofstream(statsFile(), std::ios::binary) << broken;
        menuCommand(c.Language);
        click(hBtnClearSource);
        // The file's totals start again, so the count may leave Transliterations as it was.
        const allTimeStats before = allTimeTotals();
        typeText(hText1, c.Source);
        ASSERT_TRUE(pumpUntil([&] { return allTimeTotals() != before; }, 5000)) << "no count";
        EXPECT_EQ(textOf(hNotice), c.Notice);
        EXPECT_EQ(bytesOf(statsFile().parent_path() / c.KeptAs), broken);
        EXPECT_EQ(bytesOf(statsFile()), "{\n  \"transliterations\": 1,\n  \"symbols\": " + std::to_string(c.Symbols) + "\n}");
    }
}

}  // namespace
