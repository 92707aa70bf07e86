#pragma once
// The GUID that names X-file templates and the interfaces of the DirectX File stand-in.

#include "base/MfTypes.h"

struct GUID {
    MtULong Data1 = 0;
    MtUInt16 Data2 = 0;
    MtUInt16 Data3 = 0;
    MtUInt8 Data4[8] = {};
    constexpr bool operator==(const GUID&) const = default;
};
using REFGUID = const GUID&;
using REFIID = const GUID&;
