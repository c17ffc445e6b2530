// The File menu (its shortcuts are in window/keyboard.cpp) and dropped files: a text file into the source box, in
// whatever encoding it came, and the result saved where the user chooses.
#pragma once
#include <windows.h>

#include <shellapi.h>

#include <string>

// Larger files are refused before they are read: under Wine the window takes about 3 to 8
// seconds per MiB to show a file and its conversion, growing in step with the size
// (tools/measure/measure_open_time.sh), and answers nothing meanwhile. bukvaritsa-cli takes files
// of any size. NUL characters in the first part of a file make the program ask before it
// opens the file as text.
constexpr unsigned long long maxOpenBytes = 1ull << 20;
constexpr size_t notTextProbeBytes = 64 << 10;

// Opens the file at path (UTF-8) as the source text: decoded, converted, and told in the
// notice line. Failures and refusals are told in a message box. False when the source
// was left as it was. The limit is for measurements; the window keeps maxOpenBytes.
bool openSourceFile(const std::string& path, unsigned long long limit = maxOpenBytes);
// The open dialog, then openSourceFile with the chosen file.
void openWithDialog();

// Writes the result as the quick save does, to path, and tells how it went.
void saveResultAs(const std::string& path);
// The save dialog, which asks before an existing file is replaced, then saveResultAs.
void saveResultAsWithDialog();

// WM_DROPFILES: the first of the dropped files is opened; the drop is released.
void openDroppedFiles(HDROP drop);
void acceptDroppedFiles(HWND hwnd);
