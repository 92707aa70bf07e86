// Aiming a targeteer from a given place, as a throw does.
#include "ProjectilesAndTools/GfTargeteer.h"

MtLong GcTargeteer::BatchSet(const McPoint3d& position, const McVector& direction, McIdentifier owner,
                             float coneAngle, MtULong, GtTargeteerTargetSelectionModes mode, float range)
{
    // Copies are taken, so the caller's position and direction may change or go away afterwards,
    // and normalising leaves the caller's vector alone.
    mOwnPosition = new McPoint3d(position);
    mOwnDirection = new McVector(direction);
    mOwnDirection->Normalize(0.00001f);
    // The reading pointers must follow the new copies, or they would still point at the objects
    // used before.
    mPosition = mOwnPosition;
    mDirection = mOwnDirection;
    // Full angle in degrees to half angle in radians: 20 gives about 0.1745.
    mTargetConeAngle = coneAngle * 0.5f * 0.017453292f;
    mObjectID = owner;
    mTargetSelectionMode = mode;
    mMaxRange = range;
    return 0;
}

MtLong GcTargeteer::GetVectorToTarget(McVector* out, bool) const
{
    *out = *mDirection;
    return 1;
}
