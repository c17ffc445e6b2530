// The interface texts in Russian and English, and the operations that put them on screen.
#pragma once
#include <windows.h>

// Every control text and list entry in the language of currentLang, list selections kept.
void applyLanguage();
// The notice line for the selected direction and mode.
void updateNotice();
void setupMainMenu(HWND hwnd);
void showProgramFeatures();
void showAboutProgram();
