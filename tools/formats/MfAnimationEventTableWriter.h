#pragma once
// Builds a character kind's animation-event tables ("animevents.slb"): a growable-array header
// (capacity, count, offset of the first record) and one 48-byte record per event.

#include "base/MfTypes.h"

#include <array>
#include <vector>

struct MtAnimationEventRow {
    MtULong mEventType = 3;
    MtULong mEventObject = 0;
    MtULong mAnimationID = 0;
    MtULong mAnimationEventType = 0;
    double mEventTime = 0.0;
    std::array<MtULong, 5> mVars{};
};

std::vector<MtUInt8> MrAnimationEventTableImage(const std::vector<MtAnimationEventRow>& rows);
