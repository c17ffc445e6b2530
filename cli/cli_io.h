// Standard streams for bukvaritsa-cli, as raw bytes; files are io/'s (io/fileio.h,
// io/inputfile.h, io/outputfile.h).
#pragma once

// Puts standard input and output in binary mode, so CR LF passes unchanged on Windows.
void useBinaryStandardStreams();
