#pragma once
// The sound table ("SoundTable.SLB": 12-byte rows) and an area's sound table
// ("<area>_sounds.slb": 68-byte rows) as binary table files with their relocation trailer.

#include "base/MfTypes.h"

#include <string>
#include <vector>

struct MtSoundTableRow {
    std::string mName; // without the leading character; "dummy..." keeps the slot empty
    MtULong mVariety = 1;
    float mVolume = 100.0f;
};

struct MtAreaSoundRow {
    std::string mName;
    MtULong mIdentifier = 0;
    MtULong mVariety = 3;
    MtULong mPriority = 0;
    float mVolume = 100.0f;
    MtLong mPitch = 22050;
    float mPosition[3] = {0.0f, 0.0f, 0.0f};
    float mFront[3] = {0.0f, 0.0f, 1.0f};
    MtLong mInsideAngle = 360;
    MtLong mOutsideAngle = 360;
    float mOutsideVolume = 0.0f;
    float mMinDistance = 1.0f;
    float mMaxDistance = 100.0f;
};

std::vector<MtUInt8> MrWriteSoundTable(const std::vector<MtSoundTableRow>& rows);
std::vector<MtUInt8> MrWriteAreaSoundTable(const std::vector<MtAreaSoundRow>& rows);
