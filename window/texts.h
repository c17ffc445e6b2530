// The interface texts in Russian and English, and the operations that put them on screen.
#pragma once
#include <windows.h>

#include <string>
#include <string_view>

// The main window's title, every control text and list entry in the language of currentLang,
// list selections kept.
void applyLanguage();
const char* windowTitle();
// The notice line for the selected direction and mode.
void updateNotice();
// The menu bar in the language of currentLang, that language checked; replaces the bar before.
void setupMainMenu(HWND hwnd);
void showProgramFeatures();
void showAboutProgram();

// The texts of opening and saving files, in the interface language. name is a file's
// name, path its full path, reason the system's words.
std::string openedFileNotice(std::string_view name, std::string_view encoding, unsigned long long characters);
std::string openFailedMessage(std::string_view path, std::string_view reason);
// limit: the largest file the window opens, in whole MiB.
std::string fileTooLargeMessage(std::string_view name, unsigned long long bytes, unsigned long long limit);
std::string notTextQuestion(std::string_view name);
// The notice after an unusable statistics file was renamed to name, for the one count that did it.
std::string keptAsideNotice(std::string_view name);
const char* openDialogTitle();
const char* saveAsDialogTitle();
const char* textFilesFilter();   // "Text files (*.txt)"
const char* allFilesFilter();    // "All files (*.*)"
