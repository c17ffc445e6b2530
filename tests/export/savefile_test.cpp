// Saving the result: candidate folders, the file's name and bytes, never replacing a
// file, the messages; and the copy messages.
#include "export/savefile.h"

#include <gtest/gtest.h>

#include "tests/testfs.h"

namespace {

namespace fs = std::filesystem;
using testfs::namesIn;
using testfs::readFile;
using testfs::tempFolder;

// The month, day, minute and second have a single digit, so a name that leaves out the zero
// padding fails: 3 must come out as 03 and 5 as 05. The save calls take the time as an argument,
// which is what makes the file names below predictable.
const localTime march7 = {2024, 3, 7, 9, 5, 1};
const std::string march7Name = "bukvaritsa_2024-03-07_09-05-01.txt";
const std::string savedPrefix = "TXT-файл сохранён: ";

// Fields go in as people write them: month 12 gives "-12-", with no offset as in struct tm, and
// the year is passed whole.
TEST(savefile, fileNameFromLocalTime) {
    const struct {
        localTime Time;
        const char* Want;
    } rows[] = {
        {march7, "bukvaritsa_2024-03-07_09-05-01.txt"},
        {{1999, 12, 31, 23, 59, 59}, "bukvaritsa_1999-12-31_23-59-59.txt"},
        {{2025, 1, 1, 0, 0, 0}, "bukvaritsa_2025-01-01_00-00-00.txt"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.Want);
        EXPECT_EQ(saveFileName(r.Time), r.Want);
    }
}

// An empty field removes the folders derived from it, so without a home Downloads, Desktop and the
// home itself all go. Whole vectors are compared, hence order and number count too. In the last
// row "/h//x/../" is normalised while joining: the bare home keeps its closing slash as "/h/", and
// "./a" loses its dot.
TEST(savefile, candidateFoldersInOrder) {
    const struct {
        const char* Name;
        saveEnvironment Env;
        std::vector<std::string> Want;
    } rows[] = {
        {"everything known", {"/h", "/a", "/w", "/t"}, {"/h/Downloads", "/h/Desktop", "/h", "/a/Bukvaritsa", "/w", "/t"}},
        {"no home", {"", "/a", "/w", "/t"}, {"/a/Bukvaritsa", "/w", "/t"}},
        {"no APPDATA", {"/h", "", "/w", "/t"}, {"/h/Downloads", "/h/Desktop", "/h", "/w", "/t"}},
        {"only the temporary folder", {"", "", "", "/t"}, {"/t"}},
        {"paths are cleaned when joined", {"/h//x/../", "./a", "/w", "/t"},
         {"/h/Downloads", "/h/Desktop", "/h/", "a/Bukvaritsa", "/w", "/t"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.Name);
        EXPECT_EQ(saveFolders(r.Env), r.Want);
    }
}

// GoogleTest builds a new fixture object for each test, so a test may clear or set fields of Env
// without affecting the next one.
class saveTest : public ::testing::Test {
protected:
    tempFolder Tmp;
    // Must stay below Tmp and above Env: members are initialised in the order of declaration, and
    // each of these reads the one before.
    fs::path Home = Tmp.Path / "home";
    // The working and temporary folders are ours too, so no test writes elsewhere.
    saveEnvironment Env{Home.string(), "", (Tmp.Path / "work").string(), (Tmp.Path / "temp").string()};

    // Just the home folder is made here. Downloads, Desktop, "work" and "temp" do not exist yet,
    // so a test that expects a file in one of them also proves that the save creates it.
    void SetUp() override { fs::create_directories(Home); }
};

TEST_F(saveTest, missingDownloadsIsCreatedAndHoldsTheFile) {
    const saveOutcome s = saveResultText("  Privet\r\n", Env, march7, "ru");
    const fs::path want = Home / "Downloads" / march7Name;
    EXPECT_EQ(s.Message, savedPrefix + want.string());
    EXPECT_EQ(s.Path, want.string());
    // The byte-order mark and the six letters: trimmed, no line break added.
    EXPECT_EQ(readFile(want), "\xEF\xBB\xBFPrivet");
}

// Trimming goes beyond ASCII: the no-break space in front and the ideographic space near the end
// are dropped along with the plain space and the final line break. The inner CR LF must reach the
// file as those same two bytes.
TEST_F(saveTest, contentKeepsInnerLineBreaksAndOnlyTrimsTheEnds) {
    const saveOutcome s = saveResultText("\u00A0Привет\r\nмир \u3000\r\n", Env, march7, "ru");
    EXPECT_EQ(readFile(s.Path), "\xEF\xBB\xBFПривет\r\nмир");
}

// A plain file already holds the name Downloads, so that folder cannot be made and the next
// candidate is taken, itself created on the way.
TEST_F(saveTest, fileNamedDownloadsFallsBackToDesktop) {
    testfs::writeFile(Home / "Downloads", "not a folder");
    const saveOutcome s = saveResultText("x", Env, march7, "ru");
    EXPECT_EQ(s.Path, (Home / "Desktop" / march7Name).string());
    EXPECT_EQ(readFile(Home / "Downloads"), "not a folder");
}

// Downloads can be prepared, so it is chosen; when the write then fails, the save
// reports it and tries no other folder.
TEST_F(saveTest, unwritableDownloadsIsAnErrorAndDesktopIsNotTried) {
    fs::create_directories(Home / "Downloads");
    // Declared outside the block so that the outcome outlives the size limit, which has to be
    // lifted before the checks run.
    saveOutcome s;
    {
        // The guard needs a name: an unnamed temporary would be destroyed at the end of this
        // statement, before the save starts.
        testfs::fileSizeLimit noRoom(0);
        s = saveResultText("Privet", Env, march7, "ru");
    }
    // rfind with position 0 can match nowhere but at the start, so this is a "starts with" test.
    // The rest of the message holds the system's reason, which is why it is not compared whole.
    EXPECT_EQ(s.Message.rfind("Не удалось сохранить файл: ", 0), 0u) << s.Message;
    EXPECT_NE(s.Message.find((Home / "Downloads" / march7Name).string()), std::string::npos) << s.Message;
    EXPECT_TRUE(s.Path.empty());
    // Preparing Desktop would have created it, so its absence shows that the save stopped at
    // Downloads.
    EXPECT_FALSE(fs::exists(Home / "Desktop"));
    // The half-written file is not left behind.
    EXPECT_TRUE(namesIn(Home / "Downloads").empty());
}

TEST_F(saveTest, withoutHomeAndAppDataTheWorkingDirectory) {
    Env.Home.clear();
    const saveOutcome s = saveResultText("x", Env, march7, "ru");
    EXPECT_EQ(s.Path, (fs::path(Env.WorkingDir) / march7Name).string());

    // With the working directory cleared as well, the temporary folder is the one candidate left.
    Env.WorkingDir.clear();
    const saveOutcome t = saveResultText("x", Env, march7, "ru");
    EXPECT_EQ(t.Path, (fs::path(Env.TempDir) / march7Name).string());
}

TEST_F(saveTest, appDataComesBeforeTheWorkingDirectory) {
    Env.Home.clear();
    // Neither "roaming" nor the Bukvaritsa folder inside it exists, so both levels have to be
    // created by the save.
    Env.AppData = (Tmp.Path / "roaming").string();
    const saveOutcome s = saveResultText("x", Env, march7, "ru");
    EXPECT_EQ(s.Path, (Tmp.Path / "roaming" / "Bukvaritsa" / march7Name).string());
}

// The same fixed time makes all three saves want one name. The first takes it plain, and numbering
// starts at (2), placed before the extension. The message must give the numbered path, not the one
// first wanted.
TEST_F(saveTest, savesInTheSameSecondNeverReplaceAFile) {
    const saveOutcome first = saveResultText("one", Env, march7, "ru");
    const saveOutcome second = saveResultText("two", Env, march7, "ru");
    const saveOutcome third = saveResultText("three", Env, march7, "ru");
    const fs::path downloads = Home / "Downloads";
    EXPECT_EQ(first.Path, (downloads / march7Name).string());
    EXPECT_EQ(second.Path, (downloads / "bukvaritsa_2024-03-07_09-05-01 (2).txt").string());
    EXPECT_EQ(third.Path, (downloads / "bukvaritsa_2024-03-07_09-05-01 (3).txt").string());
    EXPECT_EQ(second.Message, savedPrefix + second.Path);
    EXPECT_EQ(readFile(first.Path), "\xEF\xBB\xBFone");
    EXPECT_EQ(readFile(second.Path), "\xEF\xBB\xBFtwo");
    EXPECT_EQ(readFile(third.Path), "\xEF\xBB\xBFthree");
}

// A folder holding the name takes it just as a file does.
TEST_F(saveTest, aFolderOfTheSameNameIsSkippedToo) {
    fs::create_directories(Home / "Downloads" / march7Name);
    const saveOutcome s = saveResultText("x", Env, march7, "ru");
    EXPECT_EQ(s.Path, (Home / "Downloads" / "bukvaritsa_2024-03-07_09-05-01 (2).txt").string());
}

// The emptiness check works on the trimmed text, where U+2028 counts as blank too, and it must
// come before any folder is prepared: otherwise Downloads would be left in the home folder.
TEST_F(saveTest, emptyResultWritesNothing) {
    for (const char* box : {"", "   ", "\r\n\t\u2028"}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(box)));
        const saveOutcome s = saveResultText(box, Env, march7, "ru");
        EXPECT_EQ(s.Message, "Сначала введите текст для транслитерации.");
        EXPECT_TRUE(s.Path.empty());
    }
    EXPECT_TRUE(namesIn(Home).empty());
}

TEST_F(saveTest, noFolderCanBePreparedReportsTheLastOneTried) {
    // A file where every candidate's parent should be.
    const fs::path blocker = Tmp.Path / "blocker";
    testfs::writeFile(blocker, "");
    // Nothing can be created beneath a plain file, so home, appdata and temp all fail, and the
    // empty working directory is skipped. The temporary folder is last in the order, so its path
    // is the one the message must hold.
    const saveEnvironment env{(blocker / "home").string(), (blocker / "appdata").string(), "",
                              (blocker / "temp").string()};
    const saveOutcome s = saveResultText("x", env, march7, "ru");
    const std::string prefix = "Не удалось подготовить папку для сохранения: ";
    EXPECT_EQ(s.Message.rfind(prefix, 0), 0u) << s.Message;
    EXPECT_NE(s.Message.find((blocker / "temp").string()), std::string::npos) << s.Message;
    EXPECT_TRUE(s.Path.empty());
    EXPECT_EQ(readFile(blocker), "");
}

// Looks for the UTF-8 lead bytes D0 and D1, which cover U+0400 to U+047F and so all Russian
// letters: П is D0 9F. Neither value can be a continuation byte, so other characters give no false
// match. Writing i + 1 < size, rather than size - 1, keeps an empty text from wrapping around.
bool hasCyrillic(std::string_view text) {
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '\xD0' || text[i] == '\xD1') return true;
    return false;
}

// An English save once reported what failed in Russian words ("создание папки ..."): the
// step is now worded in the interface language, and only the system's reason is its own.
TEST_F(saveTest, aFailedSaveIsWordedInTheInterfaceLanguage) {
    const fs::path blocker = Tmp.Path / "blocker";
    testfs::writeFile(blocker, "");
    const saveEnvironment noFolder{(blocker / "home").string(), "", "", (blocker / "temp").string()};
    // Downloads exists beforehand, so in the full-disk rows preparing the folder succeeds and
    // writing the file is the step that fails.
    fs::create_directories(Home / "Downloads");
    const struct {
        const char* Name;
        const char* Lang;
        bool FullDisk;               // else no folder can be made
        const char* Start;
    } cases[] = {
        {"no folder",  "en", false, "Could not prepare a folder to save in: creating the folder "},
        {"no folder",  "ru", false, "Не удалось подготовить папку для сохранения: создание папки "},
        {"full disk",  "en", true,  "Could not save the file: writing the file "},
        {"full disk",  "ru", true,  "Не удалось сохранить файл: запись файла "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + " " + c.Lang);
        saveOutcome s;
        if (c.FullDisk) {
            testfs::fileSizeLimit noRoom(0);
            s = saveResultText("Privet", Env, march7, c.Lang);
        } else {
            s = saveResultText("Privet", noFolder, march7, c.Lang);
        }
        EXPECT_EQ(s.Message.rfind(c.Start, 0), 0u) << s.Message;
        // Checked both ways: an English message must hold no Cyrillic at all, and a Russian one
        // must hold some.
        EXPECT_EQ(hasCyrillic(s.Message), std::string_view(c.Lang) == "ru") << s.Message;
        EXPECT_TRUE(s.Path.empty());
    }
    // Save as does not create the missing folder "no", unlike the quick save with its candidates,
    // so the failure is reported as one of writing the file.
    const saveOutcome as = saveResultTextAs("x", (Tmp.Path / "no" / "such.txt").string(), "en");
    EXPECT_EQ(as.Message.rfind("Could not save the file: writing the file ", 0), 0u) << as.Message;
    EXPECT_FALSE(hasCyrillic(as.Message)) << as.Message;
}

// With all fields empty there is no folder to try and so no system error to quote. The reason is
// the program's own wording, and the whole message can be compared.
TEST(savefile, noCandidateAtAll) {
    EXPECT_EQ(saveResultText("x", saveEnvironment{}, march7, "ru").Message,
              "Не удалось подготовить папку для сохранения: нет доступной папки");
    EXPECT_EQ(saveResultText("x", saveEnvironment{}, march7, "en").Message,
              "Could not prepare a folder to save in: no folder is available");
}

TEST(savefile, messagesInTheInterfaceLanguage) {
    tempFolder tmp;
    const fs::path chosen = tmp.Path / "chosen.txt";
    const struct {
        const char* Lang;
        const char* Box;
        std::string Path;
        std::string Message;
    } cases[] = {
        {"ru", " ", chosen.string(), "Сначала введите текст для транслитерации."},
        {"en", " ", chosen.string(), "Enter text for transliteration first."},
        {"ru", "x", chosen.string(), "TXT-файл сохранён: " + chosen.string()},
        {"en", "x", chosen.string(), "TXT file saved: " + chosen.string()},
        {"en", "x", (tmp.Path / "no" / "such.txt").string(), "Could not save the file: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Lang) + " " + c.Path);
        const saveOutcome s = saveResultTextAs(c.Box, c.Path, c.Lang);
        // Compares as many bytes as the row gives, because in the last row the system's reason
        // follows the prefix. A message shorter than expected still fails, since substr then
        // returns just what there is.
        EXPECT_EQ(s.Message.substr(0, c.Message.size()), c.Message);
    }
}

TEST(savefile, copyMessages) {
    const struct {
        copyOutcome Outcome;
        const char* En;
        const char* Ru;
    } rows[] = {
        {copyOutcome::emptyText, "Enter text for transliteration first.", "Сначала введите текст для транслитерации."},
        {copyOutcome::copied, "The result has been copied to the clipboard.", "Результат скопирован в буфер обмена."},
        {copyOutcome::failed, "Could not copy the text.", "Не удалось скопировать текст."},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.En);
        EXPECT_STREQ(copyMessage(r.Outcome, "en"), r.En);
        EXPECT_STREQ(copyMessage(r.Outcome, "ru"), r.Ru);
        // The language code is matched by exact case: "En" is not "en" and gets the Russian text.
        EXPECT_STREQ(copyMessage(r.Outcome, "En"), r.Ru);
    }
}

TEST(savefile, copyGetsTheTrimmedTextAndReportsTheOutcome) {
    std::vector<std::string> copied;
    const auto clipboard = [&](bool works) {
        return [&copied, works](std::string_view text) {
            copied.emplace_back(text);
            return works;
        };
    };
    EXPECT_EQ(copyResultText("  Privet mir\r\n", "en", clipboard(true)), "The result has been copied to the clipboard.");
    EXPECT_EQ(copyResultText("\tx ", "ru", clipboard(false)), "Не удалось скопировать текст.");
    // The failed copy is in the list too: the trimmed "x" was handed over before the clipboard
    // refused it.
    EXPECT_EQ(copied, (std::vector<std::string>{"Privet mir", "x"}));
    // Nothing to copy: the clipboard is not touched.
    EXPECT_EQ(copyResultText(" \r\n", "en", clipboard(true)), "Enter text for transliteration first.");
    EXPECT_EQ(copied.size(), 2u);
}

}  // namespace

namespace {

TEST(savefile, saveAsReplacesTheChosenFileWithTheQuickSaveContent) {
    tempFolder tmp;
    const fs::path chosen = tmp.Path / "мой результат.txt";
    // The old text has 36 bytes and the new file 14 (mark 3, Privet 6, CR LF 2, mir 3), so writing
    // over the start without cutting the rest would leave a visible tail.
    testfs::writeFile(chosen, "old content, longer than the new one");
    const saveOutcome s = saveResultTextAs(" Privet\r\nmir\r\n", chosen.string(), "ru");
    EXPECT_EQ(s.Message, savedPrefix + chosen.string());
    EXPECT_EQ(s.Path, chosen.string());
    EXPECT_EQ(readFile(chosen), "\xEF\xBB\xBFPrivet\r\nmir");
    EXPECT_EQ(namesIn(tmp.Path), std::vector<std::string>{"мой результат.txt"}) << "no temporary file is left";
}

// The dialog asks before replacing a file, but a read-only one must not be replaced at
// all: the command-line tool refuses it, and so does Save as, in the interface language.
TEST(savefile, saveAsRefusesAReadOnlyFile) {
    const struct {
        const char* Lang;
        const char* Start;
    } cases[] = {
        {"ru", "Файл "},
        {"en", "The file "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Lang);
        tempFolder tmp;
        const fs::path chosen = tmp.Path / "read-only.txt";
        testfs::writeFile(chosen, "old");
        // Sets the whole mode, which removes the owner's right to write. The same mode is expected
        // after the call, so the save may not lift the protection even for a moment and forget to
        // restore it.
        fs::permissions(chosen, fs::perms::owner_read | fs::perms::group_read);
        const saveOutcome s = saveResultTextAs("Privet", chosen.string(), c.Lang);
        EXPECT_EQ(s.Message.rfind(c.Start + chosen.string() + " ", 0), 0u) << s.Message;
        EXPECT_NE(s.Message.find(std::string(c.Lang) == "en" ? "read-only" : "только для чтения"), std::string::npos);
        EXPECT_TRUE(s.Path.empty());
        EXPECT_EQ(readFile(chosen), "old");
        EXPECT_EQ(fs::status(chosen).permissions(), fs::perms::owner_read | fs::perms::group_read);
        EXPECT_EQ(namesIn(tmp.Path), std::vector<std::string>{"read-only.txt"});
    }
}

// The old content has to survive a failed write, so the chosen file must not be emptied before the
// new bytes are known to be written. The folder listing shows that no partial file stays beside
// it.
TEST(savefile, saveAsThatCannotWriteKeepsTheOldFile) {
    tempFolder tmp;
    const fs::path chosen = tmp.Path / "kept.txt";
    testfs::writeFile(chosen, "old");
    saveOutcome s;
    {
        testfs::fileSizeLimit noRoom(0);
        s = saveResultTextAs("Privet", chosen.string(), "ru");
    }
    EXPECT_EQ(s.Message.rfind("Не удалось сохранить файл: ", 0), 0u) << s.Message;
    EXPECT_TRUE(s.Path.empty());
    EXPECT_EQ(readFile(chosen), "old");
    EXPECT_EQ(namesIn(tmp.Path), std::vector<std::string>{"kept.txt"});

    const saveOutcome missingFolder = saveResultTextAs("Privet", (tmp.Path / "no" / "such.txt").string(), "ru");
    EXPECT_EQ(missingFolder.Message.rfind("Не удалось сохранить файл: ", 0), 0u) << missingFolder.Message;

    // Blank text is turned down before the chosen file is touched, so "old" is still there
    // afterwards.
    const saveOutcome empty = saveResultTextAs(" \r\n", chosen.string(), "ru");
    EXPECT_EQ(empty.Message, "Сначала введите текст для транслитерации.");
    EXPECT_EQ(readFile(chosen), "old");
}

}  // namespace
