// The Windows clipboard half of copying the result.
#pragma once
#include <string_view>

// Puts text on the clipboard as CF_UNICODETEXT, owned by the main window; false when the
// clipboard could not be opened, the memory could not be had, or the clipboard refused it.
bool copyToClipboard(std::string_view text);
