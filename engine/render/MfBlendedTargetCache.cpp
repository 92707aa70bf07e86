/*
 * Holds the blend of one pair of targets, built at construction, freed by DumpCache and rebuilt by
 * UpdateCache from the same pair and morph.
 */
#include "render/MfBlendedTargetCache.h"

McBlendedTargetCache::McBlendedTargetCache(MtULong target1, MtULong target2, McMeshTargetMorph* morph)
    : mTarget1(target1), mTarget2(target2), mMorph(morph),
      mBlendedTarget(std::make_unique<McMorphTarget>(morph->GetBlendedTarget(target1, target2)))
{
}

void McBlendedTargetCache::UpdateCache()
{
    // Does nothing while the blend is still held.
    if (!mBlendedTarget)
        mBlendedTarget = std::make_unique<McMorphTarget>(mMorph->GetBlendedTarget(mTarget1, mTarget2));
}

void McBlendedTargetCache::DumpCache()
{
    mBlendedTarget.reset();
}
