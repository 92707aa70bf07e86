#pragma once
// One blend of two targets of a morph, held in the engine's timed cache: the cache may dump the
// vertex data of a blend not used for a while, and the next use builds it again.

#include "foundation/MfCacheManager.h"
#include "render/MfMeshTargetMorph.h"

#include <memory>

class McBlendedTargetCache : public McCacheObject {
public:
    McBlendedTargetCache(MtULong target1, MtULong target2, McMeshTargetMorph* morph);

    void UpdateCache() override;
    void DumpCache() override;

    MtULong mTarget1;
    MtULong mTarget2;
    McMeshTargetMorph* mMorph;                     // the morph withdraws its blends when it dies
    std::unique_ptr<McMorphTarget> mBlendedTarget; // null while dumped
};
