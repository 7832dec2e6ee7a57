// The library's entry point on Windows: the loader calls it for process and thread attach and
// detach, after the C runtime's own start-up; there is nothing to initialise or tear down.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
