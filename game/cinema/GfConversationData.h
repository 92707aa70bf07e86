#pragma once
// The conversations of the current area's partners as the conversation loader builds them from
// the area's conversation table.

#include "base/MfTypes.h"
#include "foundation/MfIdentifier.h"

#include <vector>

// One conversation: the condition under which it can be reached (0 or 0x80000000 for none), the
// condition that reaching it sets (0 for none), its camera line side and where its text stands
// in the area's string table.
struct GtConvInfo {
    MtULong condStart = 0;
    MtULong condEnd = 0;
    MtULong lineSide = 0;
    MtULong strLabel = 0;
    MtULong strIdx = 0;
};

// One partner's conversations, in table order, with the hero's and the partner's speaker rows
// and the partner object's identifier.
struct GtConvChar {
    std::vector<GtConvInfo> convData;
    McIdentifier rukName = kNoIdentifier;
    McIdentifier charName = kNoIdentifier;
    McIdentifier charCont = kNoIdentifier;
};

// The current area's partners; rebuilt by each conversation table that is prepared.
inline std::vector<GtConvChar> gConvInfo;
