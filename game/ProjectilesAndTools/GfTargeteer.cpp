/*
 * Sets up a targeteer with a default aim, lets an owner lend its position and direction, and
 * checks an object's flags in the shared candidate list.
 */
#include "ProjectilesAndTools/GfTargeteer.h"
#include "ProjectilesAndTools/GfCandidateTargetsArray.h"

#include <algorithm>
#include <cmath>

// The threshold is computed from the cone angle, so mTargetConeAngle must stay declared before
// mDotThreshold; 10 degrees gives about 0.985.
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

bool GcTargeteer::CheckObjectAndFlags(McIdentifier id, bool tool) const
{
    if (id == mObjectID)
        return false;
    const std::vector<GcTargetObject>& list = *GcCandidateTargetsArray::GetArrayPtr();
    const auto found = std::find_if(list.begin(), list.end(),
                                    [id](const GcTargetObject& record) { return record.GetID() == id; });
    // The end test must come first, because an object without a record leaves nothing to
    // dereference.
    return found != list.end() && found->AreAllFlagsValid(tool ? 1 : 2);
}
