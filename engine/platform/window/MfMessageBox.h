#pragma once
// The USER32 message box on SDL's message box. Its text always goes to the echo the program
// set (its release log), so that what the player was told is on record. Without a display
// (the headless backend, or no X server) nobody can answer: the text goes to standard error
// as well, and the box's default answer, its first button, is taken.

#include "platform/win32/MfWin32Types.h"

inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_OKCANCEL = 0x1;
inline constexpr UINT MB_ICONERROR = 0x10;
inline constexpr UINT MB_ICONWARNING = 0x30;
inline constexpr UINT MB_SYSTEMMODAL = 0x1000;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);

// Where the text of every box is also written.
using MtMessageBoxEcho = void (*)(const char* caption, const char* text);
void MrSetMessageBoxEcho(MtMessageBoxEcho echo);
