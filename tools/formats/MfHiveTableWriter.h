#pragma once
// Builds an area's hive table "<area>_hive.slb": a counted vector of 60-byte rows (identifier,
// position, heading, collision box, life, creature kind, creature count, start position), then
// the relocation trailer.

#include "base/MfTypes.h"

#include <array>
#include <vector>

struct MtHiveRow {
    const char* mID;
    std::array<float, 3> mPos;
    float mYaw;
    MtULong mLife;
    const char* mCreature;
    const char* mStart;
    std::array<float, 3> mMin = {-1.0f, 0.0f, -1.0f};
    std::array<float, 3> mMax = {1.0f, 2.0f, 1.0f};
    MtULong mNum = 3;
};

// Names are four characters; shorter ones are padded with zero bytes.
std::vector<MtUInt8> MrHiveTable(const std::vector<MtHiveRow>& rows);
