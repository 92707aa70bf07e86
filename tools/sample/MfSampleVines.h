#pragma once
// The vine content: the vine archive (two crossed strips on eight bones "root", "Dummy01" to
// "Dummy07", two units apart along the model's z, with its hierarchy, its green banded skin and a
// still five-second swing "vi04") and an area's vine table.

#include "base/MfTypes.h"

#include <vector>

struct MtVineRow {
    float mPosition[3];
    float mRotation; // degrees
    MtULong mTethered;
    MtULong mSwinging;
    float mSwingRate;
};

// "Root/Data/Characters/Vine.blk".
std::vector<MtUInt8> MrSampleVineArchive();
// The table "<area>_vine.slb": a vector of 28-byte rows.
std::vector<MtUInt8> MrVineTable(const std::vector<MtVineRow>& rows);
