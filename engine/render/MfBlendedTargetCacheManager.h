#pragma once
// Finds or builds the blends of morph targets in the engine's timed cache, under the cache type
// 'btch'. Each blend is found by an identifier made from its pair of targets and its morph, and
// checked against them, so a blend is never handed to another pair or another morph.

#include "foundation/MfCacheManager.h"
#include "render/MfBlendedTargetCache.h"

class McBlendedTargetCacheManager : public McCacheManager {
public:
    // The blend of target1 and target2 of morph, found in the cache or built and entered. Null
    // when another blend holds the cache entry its key leads to.
    static McBlendedTargetCache* Retrieve(MtULong target1, MtULong target2, McMeshTargetMorph* morph);
    // Removes every blend the morph entered.
    static void Withdraw(McMeshTargetMorph* morph);

    // The cache identifier of a blend: x131 over the bytes of the pair identifier (the text
    // "1234" with its first byte raised by target2 and its second by target1) and of the morph's
    // identity, lowest byte first and interleaved, then over the indices' higher bytes when
    // there are any.
    static McIdentifier MakeBlendID(MtULong target1, MtULong target2, MtULong morphIdentity);
};
