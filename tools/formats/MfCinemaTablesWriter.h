#pragma once
// Builds a cut-scene's five tables ("<name>_cam.slb", "_char.slb", "_obj.slb", "_snd.slb",
// "_text.slb"). Keys are 28 bytes: a time and two triples (the camera's eye and target, or a
// position and angles).

#include "base/MfTypes.h"

#include <array>
#include <string>
#include <vector>

struct MtCinemaKey {
    float mTime;
    std::array<float, 3> mFirst;
    std::array<float, 3> mSecond;
};

struct MtCinemaCamera {
    float mViewAngle;
    std::array<float, 3> mSpinTimes;
    std::vector<MtCinemaKey> mKeys;
};

struct MtCinemaCharacterRow {
    MtULong mControllerID;
    MtULong mCharacterID;
    MtULong mAnimID;
    float mMaskOffTime;
    float mMaskOnTime;
    std::vector<MtCinemaKey> mKeys;
};

struct MtCinemaObjectEntry {
    MtULong mObjectID;
    MtULong mModelID;
    std::vector<MtCinemaKey> mKeys;
};

struct MtCinemaSubtitle {
    float mTime;
    MtULong mStrOffset;
};

std::vector<MtUInt8> MrCinemaCameraImage(const MtCinemaCamera& camera);
std::vector<MtUInt8> MrCinemaCharacterImage(const std::vector<MtCinemaCharacterRow>& rows);
std::vector<MtUInt8> MrCinemaObjectImage(const std::vector<MtCinemaObjectEntry>& entries);
// Each name is stored after one leading character.
std::vector<MtUInt8> MrCinemaSoundImage(const std::vector<std::string>& names);
std::vector<MtUInt8> MrCinemaTextImage(MtULong label, MtULong index,
                                       const std::vector<MtCinemaSubtitle>& records);
