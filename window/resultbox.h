// The result box, written through the span that changed rather than as a whole.
#pragma once
#include <string>

// Makes the result box hold text (UTF-8, shown as textToUtf16 gives it). Only the span
// that differs from what the box holds is replaced, so the box neither lays out its
// whole text again nor loses its place, and a text that changes nothing costs nothing.
// Raises `updating` while it writes.
void writeResultBox(std::string text);
// Empties the result box; raises no guard of its own (the clear buttons decide).
void clearResultBox();
// The user changed the result box: what the program last wrote is no longer there.
void resultBoxEdited();
