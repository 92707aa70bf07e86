#pragma once
// A colour as four bytes, in this memory order.

#include "base/MfTypes.h"

struct MtRGBABytes {
    MtUInt8 mRed;
    MtUInt8 mGreen;
    MtUInt8 mBlue;
    MtUInt8 mAlpha;
};

static_assert(sizeof(MtRGBABytes) == 4);
