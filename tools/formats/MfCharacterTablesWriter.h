#pragma once
// Builds a character kind's fixed-record tables: "AIInfo.slb" (68 bytes) and "cylinder.slb"
// (28 bytes), each followed by an empty relocation trailer.

#include "base/MfTypes.h"

#include <array>
#include <string>
#include <vector>

struct MtAIInfo {
    bool mFlying = false;
    float mPatrolRadius = 10.0f;
    MtLong mErraticRating = 0;
    float mMaxTimeToIdle = 4.0f;
    float mMinTimeToIdle = 1.0f;
    float mMaxTimeToPatrol = 8.0f;
    float mMinTimeToPatrol = 2.0f;
    MtUInt16 mHitPoints = 15;
    MtUInt16 mAttackType = 0;
    bool mBenign = false;
    std::string mProjectileSprite; // cut to 32 bytes
};

std::vector<MtUInt8> MrAIInfoImage(const MtAIInfo& info);
std::vector<MtUInt8> MrCylinderImage(const std::array<float, 3>& low, const std::array<float, 3>& high);
