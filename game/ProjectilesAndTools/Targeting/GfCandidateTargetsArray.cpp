/*
 * Keeps the shared store of aimable objects: a vector for ordinary ones and a separate owned
 * record for the hero. AddTarget and RemoveTarget branch on the hero's identifier first, so the
 * hero does not enter the vector through them. The other lookups by identifier go through Find, a
 * linear search.
 */
#include "ProjectilesAndTools/Targeting/GfCandidateTargetsArray.h"

#include "foundation/MfSharedConstants.h"

#include <algorithm>

MtULong GcCandidateTargetsArray::Init()
{
    ResetNodes();
    return 0;
}

MtULong GcCandidateTargetsArray::AddTarget(McIdentifier id, McIdentifier, TargetObjectEnum kind)
{
    if (id == kCont1) {
        // The earlier hero record is destroyed here, so a pointer obtained from GetRukTarget
        // before this call must not be used afterwards.
        sRukTarget = std::make_unique<GcTargetObject>(id, kind);
        sRukTarget->SetTargetCollisionCenter();
        return 0;
    }
    GcTargetObject record(id, kind);
    record.SetTargetCollisionCenter();
    // Equality compares identifiers alone, so the same identifier with another kind still counts
    // as a duplicate.
    if (std::find(mTargetArray.begin(), mTargetArray.end(), record) == mTargetArray.end())
        mTargetArray.push_back(record);
    return 0;
}

MtULong GcCandidateTargetsArray::RemoveTarget(McIdentifier id)
{
    if (id == kCont1) {
        sRukTarget = nullptr;
        return 0;
    }
    // Erasing keeps the order of the rest but moves later records down, which invalidates pointers
    // to them.
    if (const auto found = Find(id); found != mTargetArray.end())
        mTargetArray.erase(found);
    return 0;
}

void GcCandidateTargetsArray::ClearTargetsArray()
{
    sRukTarget = nullptr;
    ResetNodes();
}

void GcCandidateTargetsArray::ResetNodes()
{
    // Swapped out so that the storage goes too.
    std::vector<GcTargetObject>().swap(mTargetArray);
}

std::vector<GcTargetObject>::iterator GcCandidateTargetsArray::Find(McIdentifier id)
{
    return std::find_if(mTargetArray.begin(), mTargetArray.end(),
                        [id](const GcTargetObject& record) { return record.GetID() == id; });
}

MtLong GcCandidateTargetsArray::SetTargetFilterFlags(McIdentifier id, MtULong bits)
{
    const auto found = Find(id);
    return found != mTargetArray.end() ? found->SetFilterFlags(bits) : -1;
}

MtLong GcCandidateTargetsArray::ClearTargetFilterFlags(McIdentifier id, MtULong bits)
{
    const auto found = Find(id);
    return found != mTargetArray.end() ? found->ClearFilterFlags(bits) : -1;
}
