#pragma once
// The script error: every script failure raises McCatchMessage with kOSIError and no
// qualifier. The formatted text does not travel with the exception; the last one is kept
// for diagnostics.

#include "base/MfError.h"

// Formats "An OSI Error Occured\n" and the text (cut to fit 255 characters) and raises
// kOSIError.
[[noreturn]] void MrOSIError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The text of the last script error raised, or the empty text.
const char* MrOSILastErrorText();
