#pragma once
// The C run-time's rand and srand as the original's library had them: one program-wide state,
// state = state x 1103515245 + 12345 (mod 2^32), each value (state >> 16) & 0x7FFF. The state
// starts as srand(1) leaves it.

#include "base/MfTypes.h"

inline constexpr MtLong kCRandMax = 32767;

// The next value, 0 to kCRandMax.
MtLong MrCRand();
void MrCSRand(MtULong seed);
