#pragma once
// The USER32 message box on SDL's message box. Its text always goes to the echo the program
// set (its release log), so that what the player was told is on record. Without a display
// (the headless backend, or no X server) nobody can answer: the text goes to standard error
// as well, and the box's default answer, its first button, is taken. On screen the text is
// wrapped to the box, which SDL would otherwise make as wide as the longest line.
// While a box is up SIGTERM and SIGINT still end the program: a box the program ends after
// (MrMessageBoxBeforeExit) ends it at once with the exit code it would have had; any other
// box ends it as the signal's default action would. The wait for the answer is time set aside
// (MfTimeAside.h).

#include "platform/win32/MfWin32Types.h"

#include <string>

inline constexpr UINT MB_OK = 0x0;
inline constexpr UINT MB_OKCANCEL = 0x1;
inline constexpr UINT MB_ICONERROR = 0x10;
inline constexpr UINT MB_ICONWARNING = 0x30;
inline constexpr UINT MB_SYSTEMMODAL = 0x1000;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);

// A box whose message the program ends after, with exitCode, once it is answered.
int MrMessageBoxBeforeExit(int exitCode, HWND owner, const char* text, const char* caption, UINT type);

// Where the text of every box is also written.
using MtMessageBoxEcho = void (*)(const char* caption, const char* text);
void MrSetMessageBoxEcho(MtMessageBoxEcho echo);

// The text as the box shows it: tabs as four blanks, lines longer than kMessageBoxColumns
// broken at the last blank (else after the last slash, else anywhere) that keeps them within
// it, each continuation indented as its line is.
inline constexpr std::size_t kMessageBoxColumns = 72;
std::string MrWrapForMessageBox(const std::string& text);
