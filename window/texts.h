// The interface texts in Russian and English, and the operations that put them on screen.
#pragma once
#include <windows.h>

#include <span>
#include <string>

struct uiText {
    const char* Ru;
    const char* En;
};

// English exactly when currentLang is "en"; Russian for every other value.
bool englishInterface();
const char* pick(const uiText& t);

// The lists' entries, index i standing for the i-th key of the setting value lists.
std::span<const uiText> directionTexts();
std::span<const uiText> modeTexts();
std::span<const uiText> delimiterTexts();
std::span<const uiText> registerTexts();

// Lines joined by a single line feed, nothing after the last line.
std::string programFeaturesText();
std::string aboutProgramText();
const char* programFeaturesCaption();
const char* aboutProgramCaption();
std::string noticeText();

void applyLanguage();
void updateNotice();
void setupMainMenu(HWND hwnd);
void showProgramFeatures();
void showAboutProgram();
