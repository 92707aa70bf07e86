// Gathering the candidates and choosing among them, and the fixed target.
#include "Object/Octree/GfOctreeDirector.h"
#include "ProjectilesAndTools/Targeting/GfCandidateTargetsArray.h"
#include "ProjectilesAndTools/Targeting/GfTargeteer.h"
#include "foundation/MfSharedConstants.h"

#include <algorithm>
#include <cmath>

namespace {

float Length(const McPoint3d& v)
{
    return std::sqrt(v.mX * v.mX + v.mY * v.mY + v.mZ * v.mZ);
}

// Writes the record's distance from the point and the cosine between the aim and the way to it.
void Measure(GcTargetObject& record, const McVector& aim, const McPoint3d& from)
{
    const McPoint3d way = record.GetTargetCollisionCenter() - from;
    record.mDistanceFromTargeteer = Length(way);
    McVector direction(way.mX, way.mY, way.mZ);
    direction.Normalize(0.00001f);
    record.mDotWithTargeteer = MrDotProduct(aim, direction);
}

bool Listed(McIdentifier id)
{
    if (id == kCont1)
        return GcCandidateTargetsArray::GetRukTarget() != nullptr;
    const std::vector<GcTargetObject>& list = *GcCandidateTargetsArray::GetArrayPtr();
    return std::any_of(list.begin(), list.end(),
                       [id](const GcTargetObject& record) { return record.GetID() == id; });
}

} // namespace

bool GcTargeteer::IsInSights(const GcTargetObject& record) const
{
    if (GcOctreeDirector::CastRay(*mpPosition, record.GetTargetCollisionCenter()).mPolys)
        return false;
    return record.ConeIntersection(*mpPosition, *mpAimDirection, mTargetConeAngle);
}

void GcTargeteer::Examine(GcTargetObject& record, const McVector& aim, const McPoint3d& from)
{
    Measure(record, aim, from);
    // The cheap tests first: a ray is cast only for a record in range with a filter bit.
    if (record.mDistanceFromTargeteer < mMaxRange && record.AreAllFlagsValid(1 | 2 | 4) && IsInSights(record))
        mCurrentCandidates.push_back(record);
}

MtULong GcTargeteer::UpdateCandidateTargets()
{
    McVector aim = *mpAimDirection;
    aim.Normalize(0.00001f);
    const McPoint3d from = GetEffectivePosition();
    mCurrentCandidates.clear();
    if (mObjectID != kCont1)
        if (GcTargetObject* hero = GcCandidateTargetsArray::GetRukTarget())
            Examine(*hero, aim, from);
    for (GcTargetObject& record : *GcCandidateTargetsArray::GetArrayPtr())
        if (record.GetID() != mObjectID)
            Examine(record, aim, from);
    return kDone;
}

GcTargetObject* GcTargeteer::FixedTarget()
{
    if (!mCurrentTarget)
        return nullptr;
    if (mCurrentTarget->mIsRuk)
        return GcCandidateTargetsArray::GetRukTarget();
    // The placeholder of a target that was never found stays; a target whose object has gone
    // from the list is dropped rather than aimed at where it was.
    const McIdentifier id = mCurrentTarget->mCopy.GetID();
    if (id != kNoIdentifier && !Listed(id)) {
        mCurrentTarget.reset();
        return nullptr;
    }
    return &mCurrentTarget->mCopy;
}

MtULong GcTargeteer::GetTarget(GcTargetObject* out)
{
    if (!mAutoTarget) {
        const GcTargetObject* fixed = FixedTarget();
        if (!fixed)
            return kNoTarget;
        *out = *fixed;
        return kDone;
    }
    UpdateCandidateTargets();
    if (mCurrentCandidates.empty())
        return kNoTarget;
    // The earliest of the best keys wins, as the stable choice among equals.
    const bool byAim = mTargetSelectionMode == kTargetNearAimVector;
    const auto best = std::min_element(mCurrentCandidates.begin(), mCurrentCandidates.end(),
                                       [byAim](const GcTargetObject& a, const GcTargetObject& b) {
                                           return byAim ? a.mDotWithTargeteer > b.mDotWithTargeteer : a < b;
                                       });
    *out = *best;
    return kDone;
}

MtULong GcTargeteer::SetTarget(McIdentifier id, bool all)
{
    if (mAutoTarget)
        return kNoTarget;
    mCurrentTarget.reset();
    const auto copy = [this](const GcTargetObject& record) {
        mCurrentTarget = GtFixedTarget{false, record};
        return kDone;
    };
    if (!all) {
        UpdateCandidateTargets();
        for (const GcTargetObject& record : mCurrentCandidates)
            if (record.GetID() == id)
                return copy(record);
    } else if (id == kCont1) {
        mCurrentTarget = GtFixedTarget{true, {}};
        return kDone;
    } else {
        for (const GcTargetObject& record : *GcCandidateTargetsArray::GetArrayPtr())
            if (record.GetID() == id)
                return copy(record);
    }
    mCurrentTarget = GtFixedTarget{false, {}};
    return kNoTarget;
}

bool GcTargeteer::CurrentTargetIsInSights()
{
    GcTargetObject* target = FixedTarget();
    if (!target)
        return false;
    Measure(*target, *mpAimDirection, GetEffectivePosition());
    return target->mDistanceFromTargeteer < mMaxRange && IsInSights(*target);
}

McIdentifier GcTargeteer::GetTargetObjectID()
{
    GcTargetObject target;
    return GetTarget(&target) == kDone ? target.GetID() : kNoIdentifier;
}
