#pragma once
// The time a frame step lets pass for things that count it down or integrate it.

#include <cmath>

// The step itself when it is a span of time; none for one that is not a number, infinite or
// negative (a clock that went back), which would otherwise leave lives, counters and positions
// that never come right again.
inline double MrElapsedStep(double step)
{
    return std::isfinite(step) && step > 0.0 ? step : 0.0;
}
