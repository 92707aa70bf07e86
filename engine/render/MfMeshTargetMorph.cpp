/*
 * Drives mesh vertices through stored shapes over time. Render starts the clock, and before that
 * no script plays; Process then either plays a script or holds one target. ShapeOf finds the shape
 * of an entry in the target list, the blend cache or a scratch slot, and its points go through the
 * index list into the vertex array.
 */
#include "render/MfMeshTargetMorph.h"

#include "foundation/MfTimer.h"
#include "render/MfBlendedTargetCacheManager.h"

#include <algorithm>

MR_DEFINE_TYPE_INFO(McMeshTargetMorph, McRenderObject)

namespace {

MtULong NextCacheIdentity()
{
    static MtULong next = 0;
    return next++;
}

} // namespace

McMeshTargetMorph::McMeshTargetMorph(McPoint3dArray* points)
    : mPoints(points), mCacheIdentity(NextCacheIdentity())
{
}

McMeshTargetMorph::~McMeshTargetMorph()
{
    // The destructor body runs before the members are destroyed, so the morph's cache ids still
    // exist during this call.
    McBlendedTargetCacheManager::Withdraw(this);
}

McMorphTarget McMeshTargetMorph::GetBlendedTarget(MtULong a, MtULong b) const
{
    const McMorphTarget& first = mTargetArray[a];
    const McMorphTarget& second = mTargetArray[b];
    const std::size_t links = std::min(first.size(), second.size());
    McMorphTarget blend(links);
    for (std::size_t i = 0; i < links; ++i) {
        const MtTargetLink& p = first[i];
        const MtTargetLink& q = second[i];
        // When both links are ignored, q's is copied with its flag, so the blend ignores the
        // vertex too. Two placed points (0, 0, 0) and (2, 4, 0) give (1, 2, 0).
        if (p.mIgnore)
            blend[i] = q;
        else if (q.mIgnore)
            blend[i] = {p.mPoint, false};
        else
            blend[i] = {(p.mPoint + q.mPoint) * 0.5f, false};
    }
    return blend;
}

// A scratch slot is overwritten by the next blend built into it, so a caller that needs two shapes
// at once must pass different slots.
const McMorphTarget* McMeshTargetMorph::ShapeOf(const MtTargetScriptEntry& entry, int slot)
{
    const std::size_t count = mTargetArray.size();
    if (entry.target1 >= count || (entry.blended && entry.target2 >= count))
        return nullptr;
    if (!entry.blended)
        return &mTargetArray[entry.target1];
    if (McBlendedTargetCache* blend =
            McBlendedTargetCacheManager::Retrieve(entry.target1, entry.target2, this))
        return blend->mBlendedTarget.get();
    mScratch[slot] = GetBlendedTarget(entry.target1, entry.target2);
    return &mScratch[slot];
}

void McMeshTargetMorph::Apply(const McMorphTarget& shape)
{
    if (!mPoints)
        return;
    // The shorter list decides, and an index past the vertex array is skipped.
    const std::size_t links = std::min(mIndexArray.size(), shape.size());
    for (std::size_t i = 0; i < links; ++i)
        if (mIndexArray[i] < mPoints->size())
            (*mPoints)[mIndexArray[i]] = shape[i].mPoint;
}

void McMeshTargetMorph::PlayScript(double time, const std::vector<MtTargetScriptEntry>& script)
{
    const std::size_t size = script.size();
    if (!mStart || size < 2)
        return;
    // A script replaced by a shorter one continues from an entry it has.
    mScriptIndex %= MtULong(size);

    // The step is over: the vertices land on the entry being approached, and the next one becomes
    // the goal. One call moves on by one step at most.
    if (time >= mEndTime) {
        if (const McMorphTarget* shape = ShapeOf(script[mScriptIndex], 0))
            Apply(*shape);
        // Starting at the old end rather than at time keeps the steps evenly spaced: with a step
        // ending at 1.25 and time 1.3, the new step runs from 1.25 to 1.5 and is already a fifth
        // done.
        mStartTime = mEndTime;
        mEndTime = mStartTime + kStepSeconds;
        mScriptIndex = MtULong((mScriptIndex + 1) % size);
    }
    if (time < mStartTime || !mPoints)
        return;

    // At index 0 the entry before is the last one, which closes the cycle.
    const MtTargetScriptEntry& previous = script[mScriptIndex == 0 ? size - 1 : mScriptIndex - 1];
    const McMorphTarget* a = ShapeOf(previous, 0);
    const McMorphTarget* b = ShapeOf(script[mScriptIndex], 1);
    if (!a || !b)
        return;
    const std::size_t links = std::min({mIndexArray.size(), a->size(), b->size()});
    for (std::size_t i = 0; i < links; ++i) {
        const MtTargetLink& from = (*a)[i];
        const MtTargetLink& to = (*b)[i];
        if ((from.mIgnore && to.mIgnore) || mIndexArray[i] >= mPoints->size())
            continue;
        mInterp.GetElement(time, McTimePoint(from.mPoint, mStartTime), McTimePoint(to.mPoint, mEndTime),
                           (*mPoints)[mIndexArray[i]]);
    }
}

bool McMeshTargetMorph::Process(double time, double, McRenderNode*)
{
    if (mPlayingDefault) {
        PlayScript(time, mDefaultScript);
    } else if (mPlayingUser) {
        PlayScript(time, mUserScript);
    } else {
        mStartTime = mEndTime;
        mEndTime = mStartTime + kStepSeconds;
        if (const McMorphTarget* shape = ShapeOf(mRenderTarget, 0))
            Apply(*shape);
    }
    return true;
}

int McMeshTargetMorph::Render(McRenderNode*)
{
    if (!mStart) {
        mStart = true;
        // On the clock Process is given, so that the morph keeps to the game's time and stands with it.
        mStartTime = MrGetSeconds(false);
        mEndTime = mStartTime + kStepSeconds;
    }
    return -1;
}
