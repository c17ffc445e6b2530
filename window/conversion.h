// The window half of a conversion: the controls read into a request, the result box, the
// statistics and the counter's timer written from its result.
#pragma once

// Converts the source box with the settings of the lists and boxes; an empty source
// empties the result and resets the statistics.
void performTransliteration();
