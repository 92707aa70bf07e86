#pragma once
// The square-root lookup table: indexed by bits 8 to 23 of a float's bit pattern (the lowest
// exponent bit picks the half, the top 15 mantissa bits the entry), each entry holds the 23
// mantissa bits of the square root.

#include "base/MfTypes.h"

inline constexpr MtULong kFastSqrtTableSize = 65536;

extern MtULong gFastSqrtTable[kFastSqrtTableSize];

// Init function: builds the table on start-up (false); nothing to do on shutdown (true).
void MrInitFastMath(bool shutdown);
