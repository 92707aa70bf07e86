/*
 * Changes single aiming settings and leaves the position and direction alone.
 */
#include "ProjectilesAndTools/GfTargeteer.h"

#include <cmath>

MtLong GcTargeteer::SetConeAngle(float degrees)
{
    mTargetConeAngle = degrees * 0.5f * 0.017453292f;
    // The cosine is refreshed with the angle so the two agree: 60 degrees gives cos 30, about
    // 0.866.
    mDotThreshold = std::cos(mTargetConeAngle);
    return 0;
}

MtLong GcTargeteer::SetSelectionMode(MtUInt8 mode)
{
    mTargetSelectionMode = mode;
    return 0;
}

MtLong GcTargeteer::SetMaxRange(float range)
{
    mMaxRange = range;
    return 0;
}

MtLong GcTargeteer::SetAutoTarget(bool on)
{
    mAutoTarget = on;
    return 0;
}
