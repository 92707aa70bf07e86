#pragma once
// The script error: every script failure raises McCatchMessage with kOSIError and no
// qualifier. The formatted text does not travel with the exception; the last one is kept
// for diagnostics.

#include "base/MfError.h"

// Formats "An OSI Error Occured\n" and the text (cut to fit 1,023 characters) and raises
// kOSIError.
[[noreturn]] void MrOSIError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The text of the last script error raised, or the empty text.
const char* MrOSILastErrorText();
// The same text after its heading line: what went wrong, as a log line or a box says it.
const char* MrOSILastErrorReason();

// Puts the quoted name of the script file before the last error's text, unless the text names
// it already: an error that leaves the script says which file it came from.
void MrOSINameErrorSource(const char* source);
