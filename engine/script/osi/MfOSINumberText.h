#pragma once
// Numbers to and from text as the original's C library did it, in the "C" locale whatever
// the process locale.

#include "base/MfTypes.h"

// The atoi rule: white space, an optional sign, decimal digits up to the first other
// character; no digits give 0; beyond the 32-bit range the nearest limit.
MtLong MrOSITextToInteger(const char* text);

// The atof rule (strtod).
double MrOSITextToDouble(const char* text);

// A float truncated toward zero; beyond the 64-bit range (and NaN) the low 32 bits of the
// x86 "integer indefinite" value, which are 0.
MtLong MrOSIFloatToInteger(float value);

// "%f": six decimals. Returns the length written (the buffer holds at least 64 bytes).
MtULong MrOSIFormatFloat(float value, char* buffer, MtULong size);
