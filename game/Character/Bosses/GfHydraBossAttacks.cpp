// The hydra boss's states and attacks: the delay, the single and triple shots, the suck with its
// swallow and spit, the recoil and the death.
#include "Character/Bosses/GfHydraBoss.h"

#include "Area/Controls/GfKeyMapper.h"
#include "Area/GfGame.h"
#include "Audio/GfStaticSoundsPtrArray.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfModelDirector.h"

#include <cmath>

namespace {

// The limits are single-precision fractions, compared as doubles.
constexpr double kCycle = double(10.0f / 3.0f);
constexpr double kShotRelease = double(13.0f / 15.0f);
constexpr double kShotEnd = double(5.0f / 3.0f);
constexpr double kRightShot = double(2.0f / 3.0f);
constexpr double kMiddleShot = double(4.0f / 3.0f);
constexpr double kTripleEnd = 5.0 / 3.0;
// An eighth of pi, 22.5 degrees to each side, so the middle head covers 45 degrees.
constexpr float kHalfSector = 0.39269909f;
constexpr float kReach = 120.0f;
// The pull sets the hero's gravity to zero without saving it, so this fixed value is what he gets
// back.
constexpr float kHeroGravity = 60.8f;
constexpr MtULong kShotSound = 1069;
constexpr MtULong kSuckSound = 1066;
constexpr MtULong kSwallowSound = 1067;
constexpr MtULong kSpitSound = 62;
constexpr MtULong kHurtSound = 1068;

// Indexed by the GeHydraHead value, so the rows must keep the enum's order: middle, left, right.
// HeadOf's range test relies on the same run of values.
constexpr GtHydraHead kHeadTable[] = {
    {"Dummy34", McIdentifier(MrFourCC("mtrg")), McIdentifier(MrFourCC("hy14")),
     McIdentifier(MrFourCC("hy16"))},
    {"Dummy26", McIdentifier(MrFourCC("ltrg")), McIdentifier(MrFourCC("hy03")),
     McIdentifier(MrFourCC("hy13"))},
    {"Dummy30", McIdentifier(MrFourCC("rtrg")), McIdentifier(MrFourCC("hy17")),
     McIdentifier(MrFourCC("hy19"))},
};

McIdentifier Bone(const char* name)
{
    return McIdentifier(MrHashString(_McBaseString(name)));
}

void SetHeroVelocity(GcRuk& hero, float x, float y, float z)
{
    if (hero.mMotionSystem)
        hero.mMotionSystem->SetVelocity(x, y, z);
}

void SetHeroGravity(GcRuk& hero, float gravity)
{
    if (hero.mMotionSystem)
        hero.mMotionSystem->mLocalGravity = gravity;
}

void IgnoreHeroInput(bool ignore)
{
    if (GcKeyMapper* keys = GcGame::GetKeyMapper())
        keys->SetIgnoreRukInput(ignore);
}

} // namespace

const GtHydraHead* GcHydraBoss::HeadOf(GeHydraHead head)
{
    return head >= HYD_Middle && head <= HYD_Right ? &kHeadTable[head] : nullptr;
}

// Takes the angle of the line from the hero to the boss on the XZ plane; the boss's own heading
// plays no part. With the boss at (77, 0, 10) and the hero at X 47, Z 40, atan2(-30, 30) is -45
// degrees, beyond -22.5, so the right head answers; at Z -20 it is +45 and the left one does.
GeHydraHead GcHydraBoss::HeadFacingRuk() const
{
    McPoint3d aim;
    if (!AimPoint(aim) || !mMoveInterpreter)
        return HYD_Middle;
    const McPoint3d& b = mMoveInterpreter->mPosition;
    const float a = std::atan2(b.mZ - aim.mZ, b.mX - aim.mX);
    if (a < -kHalfSector)
        return HYD_Right;
    return a <= kHalfSector ? HYD_Middle : HYD_Left;
}

void GcHydraBoss::ShootFrom(GeHydraHead head)
{
    McPoint3d p;
    // A head without its bone launches nothing, but the next waterball still comes up.
    const GtHydraHead* h = HeadOf(head);
    if ((!h || GetBonePosition(Bone(h->mBone), &p)) && mProj[mCurProj])
        mProj[mCurProj]->LaunchFrom(p.mX, p.mY, p.mZ);
    mCurProj = (mCurProj + 1) % kProjMax;
}

// mHead is the head Suck chose on its first pass. Its recoil serves a missed suck, a swallow and a
// successful defence alike.
void GcHydraBoss::SplitToUp()
{
    if (const GtHydraHead* h = HeadOf(mHead))
        Play(h->mRecoil);
}

void GcHydraBoss::GetSuckPos(McPoint3d& out) const
{
    if (const GtHydraHead* h = HeadOf(mHead))
        GetBonePosition(Bone(h->mBone), &out);
}

void GcHydraBoss::ShowTarget(bool show)
{
    if (!show)
        SwitchMask(kNoIdentifier);
    else if (const GtHydraHead* h = HeadOf(mHead))
        SwitchMask(h->mTarget);
}

void GcHydraBoss::Intro(double) {}

// Shows the pattern the states share: whoever changes mState also sets mInitStage, and the new
// state's first pass does its setup and zeroes the timer. After about 3.33 seconds the shots begin
// at stage 0.
void GcHydraBoss::Delay(double)
{
    if (mInitStage) {
        mTimer = 0.0;
        if (mMoveInterpreter)
            mMoveInterpreter->ForceAnim(kIdleSlot);
        mInitStage = false;
    } else if (mTimer >= kCycle) {
        mState = kShoot;
        mInitStage = true;
        mStage = 0;
    }
}

// mStage counts the shots, 0 to 2, and the third leads to the triple shot. A waterball leaves
// about 0.87 seconds in and the shot ends at about 1.67. As the release is tested first, a frame
// that jumps straight to 2.0 still fires, and the shot ends on the next pass.
void GcHydraBoss::Shoot(double)
{
    FaceRuk();
    if (mInitStage) {
        Play(McIdentifier(MrFourCC("hy10")));
        mTimer = 0.0;
        mInitStage = false;
        mMiscBool = true;
    } else if (mMiscBool && mTimer >= kShotRelease) {
        ShootFrom(HeadFacingRuk());
        GcStaticSoundsPtrArray::PlayTableSound(kShotSound, false, false);
        mMiscBool = false;
    } else if (mTimer >= kShotEnd) {
        if (mStage == 2)
            mState = kTripleShot;
        else
            ++mStage;
        mInitStage = true;
    }
}

// mStage says which ball is next: right at about 0.67 seconds, left at 1.0, middle at about 1.33.
// One pass launches at most one, so a long frame delays the balls and drops none.
void GcHydraBoss::TripleShot(double)
{
    FaceRuk();
    if (mInitStage) {
        Play(McIdentifier(MrFourCC("hy25")));
        mTimer = 0.0;
        mStage = 0;
        mInitStage = false;
        return;
    }
    if (mStage == 0 && mTimer >= kRightShot) {
        ShootFrom(HYD_Right);
        mStage = 1;
    } else if (mStage == 1 && mTimer >= 1.0) {
        ShootFrom(HYD_Left);
        mStage = 2;
    } else if (mStage == 2 && mTimer >= kMiddleShot) {
        ShootFrom(HYD_Middle);
        mStage = 3;
    } else if (mStage == 3 && mTimer >= kTripleEnd) {
        mState = kSuck;
        mInitStage = true;
    }
}

// mStage drives it: 0 waits, 1 plays out the recoil after a miss or a defence, 2 pulls the hero, 4
// holds him inside, 5 leads up to his return, 6 throws him, 7 and 8 wait for him to come to rest,
// and 9 finishes the cycle; 3 is not used. Stage 1 leaves for the reaction or death, 9 for the
// delay.
void GcHydraBoss::Suck(double step)
{
    GcRuk* hero = Hero();
    McPoint3d aim;
    AimPoint(aim);
    const McPoint3d at = mMoveInterpreter ? mMoveInterpreter->mPosition : McPoint3d();
    if (mInitStage) {
        mHead = HeadFacingRuk();
        if (const GtHydraHead* h = HeadOf(mHead))
            Play(h->mSuck);
        mTimer = 0.0;
        mStage = 0;
        mInitStage = false;
        mHits = 0.0f;
        return;
    }
    if (mStage >= 4)
        FaceForward();
    switch (mStage) {
    case 0:
        if (mTimer < kCycle)
            break;
        if (hero && MrDistanceBetweenPoints(at, aim, false) < kReach) {
            // The pull moves the hero through his motion, which a vine's hold stops: he hung
            // there for good, the suck waiting for a hero that never comes.
            hero->LeaveVine();
            // The gravity, control, collisions and animation rate changed from here on have to be
            // given back by each way out: Hit, Reset, or the swallow and the stages after it.
            SetHeroGravity(*hero, 0.0f);
            SetHeroVelocity(*hero, 0.0f, 0.0f, 0.0f);
            hero->mMoveInterpreter->ForceAnim(kStallSlot);
            IgnoreHeroInput(true);
            EnableCollisions(false);
            mAnimationRate = 0.5f;
            mTimer = 0.0;
            mStage = 2;
            ShowTarget(true);
            GcStaticSoundsPtrArray::PlayTableSound(kSuckSound, true, false);
        } else {
            SplitToUp();
            mTimer = 0.0;
            mStage = 1;
        }
        break;
    case 1:
        if (mTimer >= kCycle) {
            // Death is decided here and not in Hit: the last life goes there, and the recoil plays
            // for a full cycle before the life is looked at.
            mState = mLife == 0 ? kDead : kReact;
            mInitStage = true;
        }
        break;
    case 2: {
        if (!hero)
            break;
        // Cleared on each pass so that the drift below moves him, not speed left over from before.
        SetHeroVelocity(*hero, 0.0f, 0.0f, 0.0f);
        McPoint3d mouth = at;
        GetSuckPos(mouth);
        mouth.mX -= 1.0f;
        const float vx = mouth.mX - aim.mX, vy = mouth.mY - aim.mY, vz = mouth.mZ - aim.mZ;
        const float length = std::sqrt(vx * vx + vy * vy + vz * vz);
        // At the mouth itself there is no direction to drift in; the swallow follows at once.
        if (hero->mMotionSystem && length > 0.00001f) {
            // The unit direction is scaled by 10 a second along X and 30 along Y and Z. With the
            // mouth 3 away in X and 4 in Y, the distance is 5, and a step of 0.1 moves him 0.6 in
            // X and 2.4 in Y.
            const float s = float(step);
            hero->mMotionSystem->AddExternalMovement(
                McPoint3d(10.0f * s * vx / length, 30.0f * s * vy / length, 30.0f * s * vz / length));
        }
        if (length < 1.0f) {
            McPoint3d inside = at;
            GetBonePosition(Bone("root"), &inside);
            hero->SetPosition(inside);
            GcModelDirector::Hide(kCont1, kNoIdentifier);
            mStage = 4;
            SplitToUp();
            mTimer = 0.0;
            if (GcZorvCamera* camera = GcGame::sCamera) {
                camera->SetCameraAIMode(0);
                camera->Interpolate(McPoint3d(-100.0f, 10.0f, 10.0f), at, 3.0);
            }
            mAnimationRate = 1.0f;
            GcStaticSoundsPtrArray::StopTableSound(kSuckSound);
            GcStaticSoundsPtrArray::PlayTableSound(kSwallowSound, false, false);
            ShowTarget(false);
        }
        break;
    }
    case 4:
        if (mTimer >= kCycle) {
            Play(McIdentifier(MrFourCC("hy09")));
            mTimer = 0.0;
            mStage = 5;
        }
        break;
    case 5:
        if (mTimer >= kMiddleShot) {
            // Whichever head swallowed him, the hero comes out of the middle one.
            if (hero) {
                McPoint3d out = hero->mMoveInterpreter->mPosition;
                GetBonePosition(Bone(HeadOf(HYD_Middle)->mBone), &out);
                hero->SetPosition(out);
            }
            GcModelDirector::Show(kCont1, kNoIdentifier);
            mStage = 6;
        }
        break;
    case 6:
        if (hero) {
            hero->mMoveInterpreter->ForceAnim(kThrownSlot);
            SetHeroGravity(*hero, kHeroGravity);
            SetHeroVelocity(*hero, -30.0f, 80.0f, 0.0f);
        }
        IgnoreHeroInput(false);
        GcStaticSoundsPtrArray::PlayTableSound(kSpitSound, false, false);
        mStage = 7;
        break;
    case 7:
        // The timer still runs from the start of stage 5, so this comes about a third of a second
        // after the throw, not 1.67.
        if (mTimer >= kShotEnd) {
            Play(McIdentifier(MrFourCC("hy02")));
            mTimer = 0.0;
            mStage = 8;
        }
        break;
    case 8: {
        // Keeps only the place within the current cycle, 3.4 becoming about 0.07, so that stage 9
        // waits out the rest of that cycle and no more.
        while (mTimer >= kCycle)
            mTimer -= kCycle;
        const McVector v = hero && hero->mMotionSystem ? hero->mMotionSystem->GetVelocity() : McVector();
        if (v.mX * v.mX + v.mY * v.mY + v.mZ * v.mZ < 1.0f) {
            if (GcGame::sCamera)
                GcGame::sCamera->SetCameraAIMode(11);
            EnableCollisions(true);
            if (hero)
                hero->React(0, 2, kHydraBossID, 1.2f);
            mStage = 9;
        }
        break;
    }
    case 9:
        if (mTimer >= kCycle) {
            mState = kDelay;
            mInitStage = true;
        }
        break;
    default:
        break;
    }
}

// Gives back only gravity and input and stops the sound; Hit and Reset see to the target,
// collisions and animation rate themselves.
void GcHydraBoss::ReleaseHero()
{
    if (GcRuk* hero = Hero())
        SetHeroGravity(*hero, kHeroGravity);
    IgnoreHeroInput(false);
    GcStaticSoundsPtrArray::StopTableSound(kSuckSound);
}

// Hits are counted in each state, but only one that arrives in stage 2 with the count at five or
// more has an effect, and it acts at once, inside the event. The count starts again at each suck.
void GcHydraBoss::Hit()
{
    mHits += 1.0f;
    // Two shots through the target in one pass would otherwise take two lives for one defence.
    if (!(mHits >= 5.0f && mState == kSuck && mStage == 2))
        return;
    if (mLife > 0)
        --mLife;
    mHealthMeter.DecMeter();
    SplitToUp();
    mAnimationRate = 1.0f;
    mTimer = 0.0;
    mStage = 1;
    ReleaseHero();
    ShowTarget(false);
    EnableCollisions(true);
}

void GcHydraBoss::React(double)
{
    if (mInitStage) {
        Play(McIdentifier(MrFourCC("hy20")));
        GcStaticSoundsPtrArray::PlayTableSound(kHurtSound, false, false);
        mTimer = 0.0;
        mInitStage = false;
    } else if (mTimer > 1.0) {
        mInitStage = true;
        mState = kDelay;
    }
}

void GcHydraBoss::Dead(double)
{
    if (mInitStage) {
        Play(McIdentifier(MrFourCC("hy20")));
        GcStaticSoundsPtrArray::PlayTableSound(kHurtSound, true, false);
        mMdFade = false;
        // At mTrans 1 the speed is -0.5, which over the two seconds waited below adds up to -1.
        mFadeSpeed = -mTrans * 0.5f;
        mTimer = 0.0;
        mStage = 0;
        mInitStage = false;
        return;
    }
    // Hiding ends the boss's processing; the stage keeps a boss that is not registered from
    // closing the fight twice.
    if (mStage != 0 || !(mTimer > 2.0))
        return;
    mStage = 1;
    GcStaticSoundsPtrArray::StopTableSound(kHurtSound);
    LeaveForTheElder();
}
