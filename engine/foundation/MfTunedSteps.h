#pragma once
// The fixed step the game's moves and frame counts were made for, and a count of those steps in
// the game time that passes, so that what was counted in passes takes as long at any step.

#include "base/MfTypes.h"
#include "foundation/MfElapsedStep.h"

#include <algorithm>
#include <cmath>

// 1/150 s as a single-precision value, as the process manager's fixed step is at first.
inline constexpr double kTunedStep = double(1.0f / 150.0f);

class McTunedSteps {
public:
    // The tuned steps that end within the next dt seconds; what is left of a step is kept for the
    // next call. A step of the tuned length counts one, exactly; one that is no span of time
    // counts none.
    MtULong Advance(double dt)
    {
        mCarry += MrElapsedStep(dt) / kTunedStep;
        // A millionth of a step short by rounding alone (1/25 s is 6 steps less a hair of 1/150 s
        // in single precision) still counts; bounded, so that no step overflows the count.
        const double whole = std::floor(std::min(mCarry + 1e-6, 1e9));
        mCarry -= whole;
        return MtULong(whole);
    }
    void Reset() { mCarry = 0.0; }

private:
    double mCarry = 0.0;
};
