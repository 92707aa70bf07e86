#pragma once
// The GUID that names X-file templates, DirectX interfaces and DirectInput devices: one type
// for every stand-in, so their headers can meet in one file.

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
