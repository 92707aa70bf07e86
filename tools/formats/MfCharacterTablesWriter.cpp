/*
 * Serialises two fixed-size character records, field by field, so the order of the calls is the
 * file layout.
 */
#include "tools/formats/MfCharacterTablesWriter.h"

#include "tools/formats/MfSLKImageBuilder.h"

#include <algorithm>

std::vector<MtUInt8> MrAIInfoImage(const MtAIInfo& info)
{
    McSLKImageBuilder image;
    image.PutU32(info.mFlying ? 1 : 0);
    image.PutFloat(info.mPatrolRadius);
    image.PutU32(MtULong(info.mErraticRating));
    for (float time :
         {info.mMaxTimeToIdle, info.mMinTimeToIdle, info.mMaxTimeToPatrol, info.mMinTimeToPatrol})
        image.PutFloat(time);
    // Two 16-bit values share a word, hit points in the low half: 15 points and attack type 2 give
    // 0x0002000F.
    image.PutU32(info.mHitPoints | MtULong(info.mAttackType) << 16);
    // One flag byte, 32 name bytes and three zeros; the zeros end even a name that fills all 32
    // bytes.
    std::array<MtUInt8, 36> tail{};
    tail[0] = info.mBenign ? 1 : 0;
    std::copy_n(info.mProjectileSprite.begin(), std::min<std::size_t>(info.mProjectileSprite.size(), 32),
                tail.begin() + 1);
    image.PutBytes(tail);
    return image.Bytes();
}

std::vector<MtUInt8> MrCylinderImage(const std::array<float, 3>& low, const std::array<float, 3>& high)
{
    McSLKImageBuilder image;
    image.PutU32(0);
    for (float value : low)
        image.PutFloat(value);
    for (float value : high)
        image.PutFloat(value);
    return image.Bytes();
}
