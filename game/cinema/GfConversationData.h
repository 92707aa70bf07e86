#pragma once
// The conversations of one character as the conversation loader builds them from an area's
// conversation table, as far as the save manager reads them.

#include "base/MfTypes.h"

#include <vector>

// One conversation: the condition under which it can be reached (0 or 0x80000000 for none) and
// the condition that reaching it sets (0 for none).
struct GtConvInfo {
    MtULong condStart = 0;
    MtULong condEnd = 0;
};

// One character's conversations, in table order.
struct GtConvChar {
    std::vector<GtConvInfo> convData;
};
