// The application icon's .ico bytes, carried in the program. The build generates their
// definition from res/app.ico (cmake/embed_file.cmake), so the bytes are those of the
// icon resources.
#pragma once
#include <cstddef>

extern const unsigned char embeddedAppIcon[];
extern const size_t embeddedAppIconSize;
