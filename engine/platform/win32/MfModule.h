#pragma once
// KERNEL32's module functions: where the running executable lives.

#include "platform/win32/MfWin32Types.h"

#include <string>

// Copies the executable's full path (with '/' separators) into buffer, cut to size - 1
// characters and always terminated; returns the characters copied (0 on failure).
// Only the running executable (a null module) is known.
DWORD GetModuleFileNameA(HINSTANCE module, char* buffer, DWORD size);

// The instance handle of the running executable (never dereferenced).
HINSTANCE GetModuleHandleA(const char* moduleName);

// The executable's folder: its path cut at the last separator (empty when unknown).
std::string MrExecutableDirectory();
