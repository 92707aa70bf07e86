/*
 * Draws random values between the two ends of a stored range, with a separate draw for each
 * component.
 */
#include "overlay/Particles/GfEmitterRanges.h"

#include "overlay/Particles/GfEmitterFuncArgs.h"

void GcFloatRange::GetValue(float* value) const
{
    *value = GrEmitterDraw(mLow, mHigh);
}

void GcVectorRange::GetValue(McPoint3d* value) const
{
    value->mX = GrEmitterDraw(mLow.mX, mHigh.mX);
    value->mY = GrEmitterDraw(mLow.mY, mHigh.mY);
    value->mZ = GrEmitterDraw(mLow.mZ, mHigh.mZ);
}

void GcRGBARange::GetValue(MtRGBABytes* value) const
{
    const MtUInt8* low = &mLow.mRed;
    const MtUInt8* high = &mHigh.mRed;
    MtUInt8* out = &value->mRed;
    // With low 10 and high 13 the span is 4, so a pick of 0 to 3 gives 10 to 13.
    for (int b = 0; b < 4; ++b)
        out[b] = MtUInt8(low[b] + GrEmitterPick(MtLong(high[b]) - MtLong(low[b]) + 1));
}
