// The copy and save buttons: the trimmed result box to the clipboard or a new text file.
#pragma once

void copyResult();
void saveResult();
