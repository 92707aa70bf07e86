#pragma once
// Builds move lists ("movelist.slb"): the 28-byte header (character, the moves' and the
// attacks' counted vectors), the 44-byte moves, the 48-byte attacks, then every entry's 24-byte
// splits, entry by entry; every vector's offset is relocated.

#include "base/MfTypes.h"

#include <vector>

struct MtMoveListSplit {
    MtULong mKeyFlags = 0;
    MtULong mSplitToAnimationID = 0;
    float mCheckStartTime = 0.0f;
    float mCheckEndTime = 0.0f;
    float mSplitTime = 0.0f;
    MtUInt8 mActionState = 0;
};

struct MtMoveListEntry {
    MtULong mAnimID = 0;
    MtULong mLinkedAnimationID = 0x4E414E4D; // "NANM": none
    MtUInt16 mAnimFlags = 0;
    MtInt16 mForceable = -1;
    MtUInt16 mInterpolationTime = 0;
    float mHorzVelocity = 0.0f;
    float mVertVelocity = 0.0f;
    MtULong mValidKeyFlags = 0;
    MtUInt16 mAnimIndex = 0;
    std::vector<MtMoveListSplit> mSplits;
    MtUInt16 mDamage = 0; // attacks only
};

// gap bytes of padding go before each split array, so tests can place them unaligned.
std::vector<MtUInt8> MrMoveListImage(MtULong character, const std::vector<MtMoveListEntry>& moves,
                                     const std::vector<MtMoveListEntry>& attacks, MtULong gap = 0);
