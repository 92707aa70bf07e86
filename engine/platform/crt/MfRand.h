#pragma once
// The run-time library's one program-wide pseudo-random generator, as the original's
// compiler had it: state = state x 1103515245 + 12345 modulo 2^32, each value bits 16 to 30
// of the new state (0 to 32767). The state starts at 1.

#include "base/MfTypes.h"

inline constexpr MtLong kRandMax = 0x7FFF;

// Seeding sets the state; every user of MrRand sees the sequence start again from it.
void MrSrand(MtULong seed);
MtLong MrRand();
