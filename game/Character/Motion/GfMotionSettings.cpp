/*
 * Turns requests from other code into flags, tuned values and script events of a motion system,
 * and reads the hero's state through GcGame::sRuk. Without a hero both queries answer false and
 * friction becomes 0, but KillHero still raises its event. SetUnderWater keeps the flag that
 * IsHeadUnderWater reads for most heroes, and HeroBonePosition supplies the points from which the
 * hang and swim probes start.
 */
#include "Area/GfGame.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/Ruk/GfRuk.h"
#include "script/osi/MfOSIBinding.h"

#include <cmath>

namespace {

constexpr MtUInt8 kUnderWaterEvent = 54;
constexpr MtUInt8 kHeroDiedEvent = 40;

struct MtSlopeLevel {
    float mThreshold;
    float mRaisePos;
};
constexpr MtSlopeLevel kSlopeLevels[] = {
    {0.95f, 0.4f}, {0.9f, 0.5f}, {0.85f, 0.75f}, {0.8f, 1.0f}, {0.75f, 1.2f}};

} // namespace

void GcMotionSystem::AddVelocity(const McVector& v)
{
    mNewVelocity = mNewVelocity + v;
    mMS_Flags |= kFalling | kRolling;
}

void GcMotionSystem::SetFriction(float friction)
{
    mFriction = GcGame::sRuk && GcGame::sRuk->IsPushing() ? friction : 0.0f;
}

void GcMotionSystem::SetSlopeClimbAbility(MtInt16 level)
{
    // Levels count from 1; one outside 1 to 5 gets the row of level 2, 0.9 and 0.5.
    const MtSlopeLevel& row = level >= 1 && level <= 5 ? kSlopeLevels[level - 1] : kSlopeLevels[1];
    mSlopeThreshold = row.mThreshold;
    mSlopeRaisePos = row.mRaisePos;
}

void GcMotionSystem::SetUnderWater(bool underWater)
{
    if (underWater) {
        // Going under and being at the surface exclude each other, so one flag is set as the other
        // is cleared.
        mMS2_Flags = (mMS2_Flags | kHeadUnderWater) & ~kAtSurface;
        mMS_Flags |= kBounce;
    } else {
        mMS2_Flags &= ~(kHeadUnderWater | kAtSurface);
        mMS_Flags &= ~(kBounce | kInWater);
    }
    RaiseEvent(kUnderWaterEvent, CreateVariant(underWater));
    if (underWater && (mMS_Flags & kSwims))
        mKForwardVelocity = 10.0f;
}

void GcMotionSystem::ActivateLevitation(bool on)
{
    if (!on) {
        mMS2_Flags &= ~kLevitating;
        return;
    }
    mMS2_Flags |= kLevitating;
    // Only the vertical speed survives, held within mLevitationMaxVel either way: with a limit of
    // 4, -9 becomes -4.
    if (mNewVelocity.mY < -mLevitationMaxVel)
        mNewVelocity.mY = -mLevitationMaxVel;
    else if (mNewVelocity.mY > mLevitationMaxVel)
        mNewVelocity.mY = mLevitationMaxVel;
    mNewVelocity.mX = mNewVelocity.mZ = 0.0f;
}

bool GcMotionSystem::IsHeadUnderWater() const
{
    const GcRuk* hero = GcGame::sRuk;
    if (!hero)
        return false;
    // For this hero the animation alone decides and the flag is not consulted.
    if (hero->mCharacterID == McIdentifier(MrFourCC("vyra")))
        return hero->IsPlayingAnim(kSwimSlot) || hero->IsPlayingAnim(kDiveSlot) ||
               hero->IsPlayingAnim(kSwimStrokeSlot) || hero->IsPlayingAnim(kOtherSwimSlot);
    return (mMS2_Flags & kHeadUnderWater) && !hero->IsPullingUp();
}

void GcMotionSystem::KillHero(McIdentifier cause)
{
    if (GcGame::sRuk)
        GcGame::sRuk->RukMustDie();
    RaiseEvent(kHeroDiedEvent, CreateVariant(10000.0f), CreateVariant(cause.mIdentifier));
}

bool GcMotionSystem::HeroBonePosition(McIdentifier bone, McPoint3d& position)
{
    const GcRuk* hero = GcGame::sRuk;
    if (!hero)
        return false;
    const MtULong i = hero->GetBoneIndex(bone);
    // The index must be tested before it is used on mMatrixList; the position is the matrix's
    // translation row.
    if (i == GcCharacter::kNoBone)
        return false;
    const McFastMatrix& m = hero->mMatrixList[i];
    position = {m._41, m._42, m._43};
    return true;
}
