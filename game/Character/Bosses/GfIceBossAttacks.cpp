// The ice boss's four attack patterns: fixed lists of stages (find the hero's platform, turn by
// some platforms, smash with a fist or both, laugh, react, spin), one stage ending per frame at
// most. A laugh without a hit starts the pattern again; a hit moves it to the react stage, and
// the spin after it starts the next, longer pattern.
#include "Area/GfGame.h"
#include "Audio/GfStaticSoundsPtrArray.h"
#include "Character/Bosses/GfIceBoss.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "overlay/Particles/GfEmitter.h"

#include <cmath>
#include <cstdlib>
#include <iterator>

namespace {

// Attack maps each kind to the method that runs it; Back has no method and only resets the stage
// number.
enum class Kind : MtUInt8 {
    Find,
    Move,
    FindOrMove,
    SmashLeft,
    SmashRight,
    SmashBoth,
    Laugh,
    Back,
    React,
    Spin
};

// The step counts for Move and FindOrMove alone; its sign gives the direction round the ring, and
// it stays 0 for the other kinds.
struct Stage {
    Kind mKind;
    MtInt16 mStep = 0;
};

constexpr Stage kFind{Kind::Find}, kLeft{Kind::SmashLeft}, kRight{Kind::SmashRight}, kBoth{Kind::SmashBoth};
constexpr Stage kLaugh{Kind::Laugh}, kBack{Kind::Back}, kReact{Kind::React}, kSpin{Kind::Spin};
constexpr Stage Move(MtInt16 step)
{
    return {Kind::Move, step};
}
constexpr Stage FindOrMove(MtInt16 step)
{
    return {Kind::FindOrMove, step};
}

// mStage is the index into these lists, so an inserted stage shifts the ones behind it. Each list
// ends in Laugh, Back, React, Spin. A laugh that runs out goes on to Back, which restarts at 0, so
// React and Spin are reached only when mStage is put past Back, as a hit does. Here Laugh is 8,
// Back 9 and React 10.
constexpr Stage kAttack1[] = {kFind,   kRight, Move(-1), kLeft, FindOrMove(2), kRight,
                              Move(2), kBoth,  kLaugh,   kBack, kReact,        kSpin};
constexpr Stage kAttack2[] = {kFind, kRight,         Move(-2), kLeft,  FindOrMove(-2), kRight, Move(-2),
                              kLeft, FindOrMove(-2), kBoth,    kLaugh, kBack,          kReact, kSpin};
constexpr Stage kAttack3[] = {kFind,         kRight, Move(2), kLeft, FindOrMove(2), kBoth, Move(2), kRight,
                              FindOrMove(2), kLeft,  Move(2), kBoth, kLaugh,        kBack, kReact,  kSpin};
constexpr Stage kAttack4[] = {kFind,         kRight, Move(-2), kBoth, FindOrMove(1), kLeft, Move(-2), kBoth,
                              FindOrMove(3), kRight, Move(2),  kBoth, kLaugh,        kBack, kReact,   kSpin};

constexpr MtULong kImpactSound = 461, kSpinSound = 462, kBothFistsSound = 466;
// Must stay below kSmashTime: SmashStage tests for the end first, so a later impact would never
// land.
constexpr double kImpactTime = 0.83;
constexpr double kSmashTime = 1.3;
constexpr double kLaughTime = 2.6;
constexpr double kReactTime = 1.3;
constexpr float kReach = 6.0f;
constexpr float kFlashTime = 1.2f;
constexpr float kShakeTime = 0.5f, kShakeAmount = 0.3f;
constexpr float kTurnRateGain = 50.0f;
constexpr float kSpinAngle = 720.0f;
constexpr float kSpinRateGain = 180.0f;
constexpr MtULong kTurningEmitter = 45;
constexpr MtULong kMayGrabLedges = 0x100;
constexpr MtULong kHangingAtCliff = 0x08000000;

// mTurnAngle holds the turn still to go, not a heading, so zero or less means the boss has
// arrived.
bool TurnDone(float turnAngle)
{
    return turnAngle <= 0.0f;
}

} // namespace

void GcIceBoss::Attack(int pattern)
{
    const Stage* stages = nullptr;
    std::size_t count = 0;
    switch (pattern) {
    case 1:
        stages = kAttack1, count = std::size(kAttack1);
        break;
    case 2:
        stages = kAttack2, count = std::size(kAttack2);
        break;
    case 3:
        stages = kAttack3, count = std::size(kAttack3);
        break;
    // Pattern 4, and also any number outside 1 to 3.
    default:
        stages = kAttack4, count = std::size(kAttack4);
        break;
    }
    // A stage number the pattern does not list does nothing.
    if (mStage >= count)
        return;
    const Stage& stage = stages[mStage];
    switch (stage.mKind) {
    case Kind::Find:
        FindStage();
        break;
    case Kind::Move:
        MoveStage(stage.mStep);
        break;
    case Kind::FindOrMove:
        // A hero who has moved is not looked for: the boss turns on by the fixed step instead.
        if (mRukMoved)
            MoveStage(stage.mStep);
        else
            FindStage();
        break;
    case Kind::SmashLeft:
        SmashStage(IM_Left);
        break;
    case Kind::SmashRight:
        SmashStage(IM_Right);
        break;
    case Kind::SmashBoth:
        SmashStage(IM_Both);
        break;
    case Kind::Laugh:
        LaughStage();
        break;
    case Kind::Back:
        // mInitStage is still true from the NextStage that led here, so the pattern starts with a
        // fresh Find on the next frame.
        mStage = 0;
        break;
    case Kind::React:
        ReactStage();
        break;
    case Kind::Spin:
        SpinStage();
        break;
    }
}

// With mInitStage cleared, the following frames take the stage's waiting branch, and mMoveTimer
// measures from this entry.
void GcIceBoss::EnterStage()
{
    mMoveTimer = 0.0;
    mInitStage = false;
}

void GcIceBoss::NextStage()
{
    mStage = MtUInt8(mStage + 1);
    mInitStage = true;
}

// The old emitter is dropped at once, while the stages that end a turn release theirs with false
// so that it dies out.
void GcIceBoss::RenewTurningEmitter()
{
    if (mpEmitterM)
        GcEmitter::Release(&mpEmitterM, true);
    mpEmitterM = GcEmitter::Create(kTurningEmitter);
    if (mpEmitterM)
        mpEmitterM->Set(mMoveInterpreter->mPosition, true, nullptr);
}

void GcIceBoss::FindStage()
{
    if (mInitStage) {
        FindYsel();
        EnterStage();
    } else if (TurnDone(mTurnAngle)) {
        NextStage();
    }
}

void GcIceBoss::MoveStage(MtInt16 step)
{
    if (mInitStage) {
        RenewTurningEmitter();
        // Round the ring of platforms 1 to 5; only the step's low byte counts.
        const int size = MtUInt8(std::abs(int(step)));
        // One correction by 5 is enough, as the steps in the lists are no larger than 3. From
        // platform 1 a step of -2 gives -1, then 4; from platform 4 a step of 3 gives 7, then 2.
        if (step < 0) {
            mCurPlat = MtInt16(mCurPlat - size);
            if (mCurPlat < 1)
                mCurPlat = MtInt16(mCurPlat + 5);
        } else {
            mCurPlat = MtInt16(mCurPlat + size);
            if (mCurPlat > 5)
                mCurPlat = MtInt16(mCurPlat - 5);
        }
        // Comes after mCurPlat has changed, because the turn is taken toward the current platform.
        FacePlat();
        EnterStage();
    } else if (TurnDone(mTurnAngle)) {
        if (mpEmitterM)
            GcEmitter::Release(&mpEmitterM, false);
        NextStage();
    }
}

void GcIceBoss::SmashStage(GeIceFist fist)
{
    if (mInitStage) {
        Smash(fist);
        // Arms the single impact of this smash; HitPlatform disarms it.
        mCheckAnimTime = true;
        EnterStage();
    } else if (mMoveTimer > kSmashTime) {
        NextStage();
    } else {
        HitPlatform(fist);
    }
}

void GcIceBoss::Smash(GeIceFist fist)
{
    switch (fist) {
    case IM_Left:
        RequestAnim("im04");
        break;
    case IM_Right:
        RequestAnim("im03");
        break;
    case IM_Both:
        RequestAnim("im06");
        GcStaticSoundsPtrArray::PlayTableSound(kBothFistsSound, false, false);
        break;
    }
}

bool GcIceBoss::WithinReach(GeIceFist fist) const
{
    const GcRuk* hero = GcGame::sRuk;
    if (!hero || !hero->mMoveInterpreter)
        return false;
    // Any value but IM_Left measures the right fist, so for a smash with both the caller asks once
    // per fist. Height is left out: 3 across in x and 4 in z make 5, within the reach of 6.
    // Without a hero the answer is false.
    const McPoint3d fistAt = BonePosition(fist == IM_Left ? kLeftFist : kRightFist);
    const McPoint3d& heroAt = hero->mMoveInterpreter->mPosition;
    const float dx = fistAt.mX - heroAt.mX, dz = fistAt.mZ - heroAt.mZ;
    return std::sqrt(dx * dx + dz * dz) <= kReach;
}

// Called every frame of the smash, but acts once, on the first frame past 0.83 s.
void GcIceBoss::HitPlatform(GeIceFist fist)
{
    if (!mCheckAnimTime || !(mMoveTimer > kImpactTime))
        return;
    GcRuk* hero = GcGame::sRuk;
    const bool hanging = hero && (hero->IsHanging() || hero->IsPullingUp());
    MtUInt16 damage = 0;
    // One fist costs 1 and needs the hero on, or hanging from, the very platform struck, or within
    // reach. Both fists cost 2 on whichever platform the hero is, so only a hero off the
    // platforms, not hanging and out of reach, escapes.
    if (fist != IM_Both) {
        if (((mRukOnPlat || hanging) && mRukPlat == mCurPlat) || WithinReach(fist))
            damage = 1;
    } else if (mRukOnPlat || hanging || WithinReach(IM_Left) || WithinReach(IM_Right)) {
        damage = 2;
    }
    // The blow is heard whether or not it hurts the hero.
    GcStaticSoundsPtrArray::PlayTableSound(kImpactSound, false, false);
    if (damage > 0 && hero) {
        hero->React(1, damage, kIceBossID, kFlashTime);
        if (GcGame::sCamera)
            GcGame::sCamera->ShakeCamera(kShakeTime, kShakeAmount);
        // A hanging hero is knocked off: the cliff and ledge bits go together with the forced
        // start of the fall.
        if (hanging) {
            if (hero->mMotionSystem)
                hero->mMotionSystem->mMS_Flags &= ~(kHangingAtCliff | kMayGrabLedges);
            if (hero->mMoveInterpreter)
                hero->mMoveInterpreter->ForceAnim(kFallStartSlot);
        }
    }
    mCheckAnimTime = false;
}

// mIsLaughing and the target mask open and close together; a change to one needs the other, or the
// target would show while shots do not count.
void GcIceBoss::LaughStage()
{
    if (mInitStage) {
        Laugh();
        EnterStage();
        mIsLaughing = true;
        SwitchMask(kTargetID);
    } else if (mMoveTimer > kLaughTime) {
        NextStage();
        mIsLaughing = false;
        SwitchMask(kNoIdentifier);
    }
}

void GcIceBoss::ReactStage()
{
    if (mInitStage) {
        EnterStage();
    } else if (mMoveTimer > kReactTime) {
        NextStage();
        // This gain is kept, so each finished react makes all later turns faster.
        mTurnRate += kTurnRateGain;
    }
}

void GcIceBoss::SpinStage()
{
    if (mInitStage) {
        RenewTurningEmitter();
        // Two full turns, set directly instead of through FacePlat, so mCurPlat stays as it is.
        mTurnAngle = kSpinAngle;
        mTurnLeft = true;
        EnterStage();
        GcStaticSoundsPtrArray::PlayTableSound(kSpinSound, true, false);
        RequestAnim("im08");
        // Only for the spin: the same amount is taken off at its end, which leaves just the gain
        // from ReactStage.
        mTurnRate += kSpinRateGain;
    } else if (TurnDone(mTurnAngle)) {
        if (mpEmitterM)
            GcEmitter::Release(&mpEmitterM, false);
        mStage = 0;
        // Relies on the attack states being consecutive in GeIceState: IM_Attack_1 is 3 and
        // becomes IM_Attack_2, 4.
        mState = GeIceState(mState + 1);
        mInitStage = true;
        GcStaticSoundsPtrArray::StopTableSound(kSpinSound);
        RequestAnim("im00");
        mTurnRate -= kSpinRateGain;
    }
}
