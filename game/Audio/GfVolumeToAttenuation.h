#pragma once
// The one rule that turns a volume percentage into hundredths of a decibel.

#include <cmath>

// v at or below 1 (or not a number) counts as 1, at or above 100 as 100; the result is
// 5000 x log10(v) in double, truncated toward zero, minus 10000: 100 -> 0, 50 -> -1506,
// 10 -> -5000, 1 -> -10000.
inline long GrVolumeToAttenuation(double volume)
{
    if (!(volume > 1.0))
        volume = 1.0;
    else if (volume >= 100.0)
        volume = 100.0;
    return long(5000.0 * std::log10(volume)) - 10000;
}
