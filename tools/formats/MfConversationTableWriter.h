#pragma once
// Builds the conversation tables (".slb"): the conversation character table (one 40-byte row
// per speaker) and an area's conversation table (partners, their conversations, their frames,
// each frame's speech string behind its marker byte).

#include "base/MfTypes.h"

#include <string>
#include <vector>

struct McConvCharacterRow {
    std::string mCharID;
    std::string mAuxID;
    float mLookHeight = 0.0f;
    // Camera distances of the four shot sizes.
    float mDistances[4] = {};
    float mSideOffset = 0.0f;
    float mDepthOffset = 0.0f;
    MtUInt8 mAnimCount = 0;
};

struct McConvFrameRow {
    MtULong mRukAnim = 0;
    MtULong mCharAnim = 0;
    MtULong mCamPosTarg = 0;
    MtULong mCamDist = 0;
    MtULong mStrOffset = 0;
    // The speech codes, stored after a marker byte.
    std::string mSound;
};

struct McConvRow {
    MtULong mLineSide = 0;
    MtULong mCondStart = 0;
    MtULong mCondEnd = 0;
    MtULong mStrLabel = 0;
    MtULong mStrIdx = 0;
    std::vector<McConvFrameRow> mFrames;
};

struct McConvPartnerRow {
    std::string mRukName;
    std::string mCharName;
    std::string mCharCont;
    std::vector<McConvRow> mConversations;
};

std::vector<MtUInt8> MrBuildConversationCharacterTable(const std::vector<McConvCharacterRow>& rows);
std::vector<MtUInt8> MrBuildConversationTable(const std::vector<McConvPartnerRow>& partners);
