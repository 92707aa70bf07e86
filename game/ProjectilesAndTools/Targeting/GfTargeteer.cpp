/*
 * Puts a targeteer into its starting state and checks single objects against the candidate list.
 * The constructor relies on Init, so a reset and a new targeteer share the same settings. The
 * constant below calls an otherwise idle function to link in the script class.
 */
#include "ProjectilesAndTools/Targeting/GfTargeteer.h"
#include "ProjectilesAndTools/Targeting/GfCandidateTargetsArray.h"
#include "ProjectilesAndTools/Targeting/GfTargeteerScript.h"

#include <algorithm>

namespace {

// Wherever the targeteer is linked, its script class is.
const bool theScriptClassLinked = (GrLinkTargeteerScript(), true);

} // namespace

GcTargeteer::GcTargeteer()
{
    Init();
}

MtULong GcTargeteer::Init()
{
    mCurrentCandidates.clear();
    // Half of the 20-degree opening, in radians.
    mTargetConeAngle = 0.17453292f;
    mOwnDirection = kZAxis;
    // The pointer returns to the own vector before the owner is released, so it never refers to a
    // freed object; the position below does the same.
    mpAimDirection = &mOwnDirection;
    mDirectionOwner = nullptr;
    mOwnPosition = {};
    mpPosition = &mOwnPosition;
    mPositionOwner = nullptr;
    mMaxRange = 100.0f;
    mObjectID = McIdentifier(0);
    mTargetSelectionMode = kTargetNearAimVector;
    mAutoTarget = true;
    mCurrentTarget.reset();
    return kDone;
}

bool GcTargeteer::CheckObjectAndFlags(McIdentifier id, bool tool) const
{
    if (id == mObjectID)
        return false;
    const std::vector<GcTargetObject>& list = *GcCandidateTargetsArray::GetArrayPtr();
    const auto found = std::find_if(list.begin(), list.end(),
                                    [id](const GcTargetObject& record) { return record.GetID() == id; });
    return found != list.end() && found->AreAllFlagsValid(tool ? 1 : 2);
}
