#pragma once
// Small helpers the whole game uses: an identifier as text, a level's number and angle wrapping. The
// transposed-rotation product of a vector lives with the vector helpers (Area/GfVectorMath.h).

#include "foundation/MfFixedString.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfPoint3d.h"

// The identifier's characters from the high byte down, up to the first zero byte; every
// other byte is copied as it is.
const McFixedStringTemplate<5> MrAsString(McIdentifier id);

// A level's number, as its saves, lights and pickups take it: the fourth character of its name
// less '0', in a byte, whatever the character ("lev1" gives 1, "cave" 53; a shorter name counts
// its end as the character).
MtUInt8 GrLevelNumber(const char* level);

// Brings an angle in degrees into [-180, 180] in place. A value already inside (-180, 180),
// or not a number, is left untouched; exactly 180 and -180 stay.
void GrLimitAngle(float* angle);
// GrLimitAngle on x, then y, then z.
void GrLimitAngles(McPoint3d* angles);
