#pragma once
// Builds surface material tables ("material.slb"): one counted vector of (material, flags)
// records.

#include "base/MfTypes.h"

#include <vector>

struct MtMaterialRecord {
    MtULong mMaterial;
    MtULong mFlags;
};

std::vector<MtUInt8> MrMaterialTableImage(const std::vector<MtMaterialRecord>& records);
