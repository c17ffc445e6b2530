// The copy and save buttons: the trimmed result box to the clipboard or a new text file.
#pragma once

struct saveOutcome;

void copyResult();
void saveResult();
// A save that worked is told in the notice line; anything else in a message box.
void tellSaveOutcome(const saveOutcome& outcome);
