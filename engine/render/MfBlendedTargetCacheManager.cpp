/*
 * Looks up blends by an identifier hashed from the pair and the morph, and builds those not found.
 * The morph's mCacheIDs records each identifier entered for it, which is how Withdraw later finds
 * them.
 */
#include "render/MfBlendedTargetCacheManager.h"

#include <algorithm>
#include <initializer_list>

namespace {

const McIdentifier kBlendCacheType(MrFourCC("btch"));

} // namespace

McIdentifier McBlendedTargetCacheManager::MakeBlendID(MtULong target1, MtULong target2, MtULong morphIdentity)
{
    // Targets 0 and 1 give the bytes "2234", while 1 and 0 give "1334", so the order of the pair
    // matters.
    const MtULong pair = (MtULong(MtUInt8('1' + target2)) << 24) | (MtULong(MtUInt8('2' + target1)) << 16) |
                         (MtULong('3') << 8) | MtULong('4');
    MtULong key = 0;
    for (int i = 0; i < 4; ++i) {
        // Unsigned arithmetic simply wraps. Different inputs can still reach the same key, hence
        // the check in Retrieve.
        key = key * 131 + ((pair >> (8 * i)) & 0xFF);
        key = key * 131 + ((morphIdentity >> (8 * i)) & 0xFF);
    }
    // Indices from 256 up would otherwise share the identifiers of their low bytes.
    for (MtULong high : {target1 >> 8, target2 >> 8})
        for (; high != 0; high >>= 8)
            key = key * 131 + (high & 0xFF);
    return McIdentifier(key);
}

McBlendedTargetCache* McBlendedTargetCacheManager::Retrieve(MtULong target1, MtULong target2,
                                                            McMeshTargetMorph* morph)
{
    const McIdentifier id = MakeBlendID(target1, target2, morph->GetCacheIdentity());
    if (auto* found = static_cast<McBlendedTargetCache*>(McCacheManager::Find(id, kBlendCacheType))) {
        // The identifier matched but the blend is another one. It stays in place, and the caller
        // must cope with null.
        if (found->mMorph != morph || found->mTarget1 != target1 || found->mTarget2 != target2)
            return nullptr;
        McCacheManager::Retrieve(id, kBlendCacheType);
        return found;
    }
    auto* blend = new McBlendedTargetCache(target1, target2, morph);
    McCacheManager::AddCacheToList(id, kBlendCacheType, blend);
    std::vector<McIdentifier>& ids = morph->mCacheIDs;
    // A blend that left the cache and is built again has its identifier listed already; it is kept
    // once.
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
    return blend;
}

void McBlendedTargetCacheManager::Withdraw(McMeshTargetMorph* morph)
{
    for (McIdentifier id : morph->mCacheIDs) {
        auto* blend = static_cast<McBlendedTargetCache*>(McCacheManager::Find(id, kBlendCacheType));
        // The entry may be gone, or its identifier may now belong to another morph's blend, which
        // must stay.
        if (blend && blend->mMorph == morph)
            McCacheManager::RemoveFromCache(id, kBlendCacheType);
    }
    morph->mCacheIDs.clear();
}
