// The desktop procedures' table.
#include "window/desktopapi.h"


// Defines the shared libraries and, from the header's table, one procedure object per entry, bound
// by name.
winLibrary shell32{L"shell32.dll", nullptr};
winLibrary advapi32{L"advapi32.dll", nullptr};
winLibrary comctl32{L"comctl32.dll", nullptr};

#define BUKVARITSA_DEFINE_PROC(lib, name) winProc<decltype(name)> proc##name{&lib, #name, nullptr};
BUKVARITSA_DESKTOP_PROCS(BUKVARITSA_DEFINE_PROC)
#undef BUKVARITSA_DEFINE_PROC
