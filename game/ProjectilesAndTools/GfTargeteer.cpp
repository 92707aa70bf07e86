#include "ProjectilesAndTools/GfTargeteer.h"

#include <cmath>

GcTargeteer::GcTargeteer()
    : mTargetConeAngle(0.17453292f), mDotThreshold(std::cos(mTargetConeAngle)),
      mOwnPosition(new McPoint3d(0.0f, 0.0f, 0.0f)), mOwnDirection(new McVector(0.0f, 0.0f, 1.0f)),
      mPosition(mOwnPosition), mDirection(mOwnDirection)
{
}

MtLong GcTargeteer::SetPositionPtr(McPoint3d* position)
{
    mOwnPosition = nullptr;
    mPosition = position;
    return 0;
}

MtLong GcTargeteer::SetDirectionPtr(McVector* direction)
{
    mOwnDirection = nullptr;
    mDirection = direction;
    return 0;
}
