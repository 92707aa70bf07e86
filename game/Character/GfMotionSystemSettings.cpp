// The motion system's settings that the character's script methods reach.
#include "Area/GfGame.h"
#include "Character/GfMotionSystem.h"
#include "Character/Ruk/GfRuk.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr MtUInt8 kUnderWater = 54;

} // namespace

void GcMotionSystem::SetSlopeClimbAbility(MtInt16 level)
{
    struct Slope {
        float threshold, raise;
    };
    static constexpr Slope kLevels[] = {
        {0.95f, 0.4f}, {0.9f, 0.5f}, {0.85f, 0.75f}, {0.8f, 1.0f}, {0.75f, 1.2f}};
    // Level 4 reads entry 3, {0.8, 1.0}; a level outside 1 to 5, such as 0, gets the same pair as
    // level 2.
    const Slope slope = level >= 1 && level <= 5 ? kLevels[level - 1] : Slope{0.9f, 0.5f};
    mSlopeThreshold = slope.threshold;
    mSlopeRaisePos = slope.raise;
}

void GcMotionSystem::SetSurfingAbility(float ability, float)
{
    // The negated test makes a NaN ability count as non-zero and set kSurfing.
    if (!(std::fabs(ability) <= 0.00001f))
        mMS2_Flags |= kSurfing;
    else
        mMS2_Flags &= ~kSurfing;
}

bool GcMotionSystem::IsHeadUnderWater() const
{
    // Vyra's swim moves say it for every motion system.
    const GcRuk* hero = GcGame::sRuk;
    // With this hero the four animations decide alone; the flags of this motion system are not
    // read.
    if (hero && hero->mCharacterID == McIdentifier(MrFourCC("vyra")))
        return hero->IsPlayingAnim(34) || hero->IsPlayingAnim(37) || hero->IsPlayingAnim(38) ||
               hero->IsPlayingAnim(57);
    return (mMS2_Flags & kHeadUnderWater) && !(GcGame::sRuk && GcGame::sRuk->IsPullingUp());
}

void GcMotionSystem::SetUnderWater(bool underWater)
{
    if (underWater) {
        mMS2_Flags = (mMS2_Flags | kHeadUnderWater) & ~kAtSurface;
        mMS_Flags |= kBounce;
    } else {
        mMS2_Flags &= ~(kHeadUnderWater | kAtSurface);
        mMS_Flags &= ~(kBounce | kInWater);
    }
    // Raised after the flags are changed, so a handler reads the new state, and on each call, even
    // when nothing changed.
    RaiseEvent(kUnderWater, CreateVariant(underWater));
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
    // Sideways speed is dropped and vertical speed clamped: with a limit of 5, -12 becomes -5.
    mNewVelocity = {0.0f, std::min(std::max(mNewVelocity.mY, -mLevitationMaxVel), mLevitationMaxVel), 0.0f};
}

void GcMotionSystem::SetNudgeTarget(float first, float second, float third)
{
    // The third argument does not count here: (0, 0, 2) clears kNudge and leaves mNudgeTarget as
    // it was.
    if (std::fabs(first) > 0.00001f || std::fabs(second) > 0.00001f) {
        // The second argument becomes z and the third, times 5, the height: (1, 2, 3) gives {1,
        // 15, 2}.
        mNudgeTarget = {first, third * 5.0f, second};
        mMS_Flags |= kNudge;
    } else {
        mMS_Flags &= ~kNudge;
    }
}
