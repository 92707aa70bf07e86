#pragma once
// A creature kind's AI information, "AIInfo.slb": one 68-byte record read in place. Every
// creature loads a copy of its own, since the AI changes its fields while it runs.
//
// The record: @0 flying (8 bits), @4 patrol radius, @8 erratic rating (signed 32), @12 and @16
// the longest and shortest idle, @20 and @24 the longest and shortest patrol (float seconds),
// @28 hit points and @30 attack type (16 bits), @32 benign (8 bits), @33 the projectile sprite
// "folder/sprite" in 32 bytes, not necessarily terminated.

#include "foundation/MfLittleEndian.h"
#include "foundation/MfSLKManager.h"

#include <bit>
#include <cstring>
#include <string>

class GcAIInfoSLK : public McSLKFile {
public:
    static constexpr MtULong kRecordSize = 68;
    static constexpr MtULong kSpriteSize = 32;

    explicit GcAIInfoSLK(const char* name) : McSLKFile(name) {}

    // kFileOpen when missing; kFileBad when the image is shorter than the record.
    static McAutoRefPtr<GcAIInfoSLK> GetSLKFile(const char* path)
    {
        return McSLKManager::GetSLKFile<GcAIInfoSLK>(path);
    }
    void AfterConstruction();

    bool Flying() const { return GetImage()[0] != 0; }
    float PatrolRadius() const { return MrLoadLEFloat(GetImage() + 4); }
    MtLong ErraticRating() const { return MtLong(MrLoadLE32(GetImage() + 8)); }
    float MaxTimeToIdle() const { return MrLoadLEFloat(GetImage() + 12); }
    float MinTimeToIdle() const { return MrLoadLEFloat(GetImage() + 16); }
    float MaxTimeToPatrol() const { return MrLoadLEFloat(GetImage() + 20); }
    float MinTimeToPatrol() const { return MrLoadLEFloat(GetImage() + 24); }
    MtUInt16 HitPoints() const { return MrLoadLE16(GetImage() + 28); }
    MtUInt16 AttackType() const { return MrLoadLE16(GetImage() + 30); }
    bool Benign() const { return GetImage()[32] != 0; }
    // Scripts retune the creature's own copy.
    void SetPatrolRadius(float radius) { MrStoreLE32(GetImage() + 4, std::bit_cast<MtULong>(radius)); }
    void SetHitPoints(MtUInt16 points) { std::memcpy(GetImage() + 28, &points, sizeof points); }
    void SetAttackType(MtUInt16 type) { std::memcpy(GetImage() + 30, &type, sizeof type); }
    void SetBenign(bool benign) { GetImage()[32] = benign; }
    // Up to the first NUL of the 32 bytes, or all of them.
    std::string ProjectileSprite() const;
};
