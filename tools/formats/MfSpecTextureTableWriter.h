#pragma once
// Builds special-texture tables ("textures.slb"): one counted vector of 20-byte records (name
// cell, transparency, u and v offsets, frame count), the names in marked text cells after them.

#include "base/MfTypes.h"

#include <string>
#include <vector>

struct MtSpecTextureRecord {
    std::string mName;
    float mTransparency = 1.0f;
    float mU = 0.0f;
    float mV = 0.0f;
    MtULong mFrames = 0;
};

std::vector<MtUInt8> MrSpecTextureTableImage(const std::vector<MtSpecTextureRecord>& records);
