/*
 * Builds a creature's AI from its table, then drives it through a table of state handlers.
 * AIProcess sets up on its first call with a move interpreter attached, and on each step that is
 * not overridden it refreshes the hero's distance, runs the current state's handler and passes the
 * request to DoMove. SetState runs the new state's entry through the same table, outside the step
 * if need be. The interpreter must be attached before stepping has any effect, and CleanUp
 * detaches it again.
 */
#include "Character/AI/GfCharacterAIController.h"

#include "Area/GfGameUtils.h"
#include "Area/Loading/GfReportedFailure.h"
#include "Character/GfCharacter.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/GfModelDirector.h"
#include "Object/Events/GfEventManager.h"
#include "foundation/MfFixedString.h"
#include "foundation/MfRandom.h"
#include "foundation/MfReleaseLog.h"
#include "foundation/MfSharedConstants.h"

#include <algorithm>
#include <cmath>

// Indexed directly by GeAIState, so the order here must match the enum's values.
const GcCharacterAIController::Handler GcCharacterAIController::funcPtrs[kNumStates] = {
    &GcCharacterAIController::Idle,
    &GcCharacterAIController::Patrol,
    &GcCharacterAIController::SwitchMoveToAttack,
    &GcCharacterAIController::Attack,
    &GcCharacterAIController::React,
    &GcCharacterAIController::Block,
    &GcCharacterAIController::Die,
    &GcCharacterAIController::Escape,
    &GcCharacterAIController::Watch,
    &GcCharacterAIController::Stun,
    &GcCharacterAIController::TakeOff,
    &GcCharacterAIController::Land,
};

namespace {

// Paired by index with the objects arrays in Init and CleanUp: combat hits are listed twice, once
// for the creature and once for kCont1.
constexpr McIdentifier kEventTypes[] = {kTimerEventType, kCombatHitEventType, kCombatHitEventType,
                                        kProjectileHitEventType, kAnimationEventType};

} // namespace

GcCharacterAIController::GcCharacterAIController(const char* directory, McIdentifier controller)
    : mController(controller)
{
    McFixedStringTemplate<64> path;
    path.Format("%sAIInfo.slb", directory ? directory : "");
    // The failure is logged with the path, then raised again with the same error under the
    // reported qualifier.
    MrGuard([&] { mSLKInfo = GcAIInfoSLK::GetSLKFile(path.c_str()); },
            [&](const McCatchMessage& failure) -> bool {
                __MrDebugMessageRelease("%s: the creature has no usable AI table", path.c_str());
                MrThrow(failure.mError, kReportedQualifier);
            });
    mMaxHitPoints = mSLKInfo->HitPoints();
    // Integer division: 100 hit points give 6, while 10 give 0, which is raised to 1.
    mDamageForce = std::max<MtUInt16>(1, MtUInt16(mMaxHitPoints / 15));
    // Clamped before the conversion, since a negative float has no defined unsigned value: 12.9
    // becomes 12, -3.5 becomes 0.
    mPatrolRadius = MtULong(std::max(0.0f, std::trunc(mSLKInfo->PatrolRadius())));
    const MtULong objects = GcModelDirector::Size() & 0xFF;
    // Only the low eight bits of the object count are used, and a count beyond the last channel
    // falls back to channel 0.
    mChannelNum = MtUInt8(objects >= kRandomChannelCount ? 0 : objects);
    MrSetRandomSeed(MtLong(mController.mIdentifier), McIdentifier(mChannelNum));
    // Made here rather than on the first step, so a script's early state request finds it.
    mTimer = new GcTimer(mController, false, 0.0);
    MakeProjectile(path.c_str());
}

void GcCharacterAIController::SetMoveInterpreter(GcCharacterMoveInterpreter* interpreter)
{
    mMoves = interpreter;
    // Reset before the null check, so detaching with null leaves no attacks or reactions counted.
    mAttackAnims.clear();
    mNumRealAttacks = mNumRealReactions = mNumProjectileAttacks = 0;
    if (!mMoves)
        return;
    mNumRealAttacks = mMoves->mMoveList ? MtUInt16(mMoves->mMoveList->NumAttacks()) : 0;
    // The sixth attack (i = 5) gets 0x80000000, the top bit of a 32-bit flag word, so later ones
    // get no key.
    for (MtULong i = 0; i < mNumRealAttacks; ++i)
        mAttackAnims.push_back(i < 6 ? MtULong(0x04000000u << i) : 0u);
    mNumRealReactions = MtUInt16(mMoves->GetNumForceableType(kReactSlot, 4));
    mNumProjectileAttacks = MtUInt16(mMoves->GetNumForceableType(kProjectileAttackSlot, 2));
    mOrientation = {};
    mAmountToTurn = {};
    // A magnitude and a coin for the sign spread the heading over -180 to 180.
    mOrientation.mY = DrawBetween(0.0f, 180.0f);
    if (Coin())
        mOrientation.mY = -mOrientation.mY;
    mAmountToTurn.mY = DrawBetween(0.0f, 180.0f);
    if (Coin())
        mAmountToTurn.mY = -mAmountToTurn.mY;
    mMoves->SetOrientation(mOrientation);
}

void GcCharacterAIController::Init()
{
    mPatrolCenter = mMoves->mPosition;
    // Radians to degrees, the unit of mOrientation.
    mOrientation = mMoves->mEulerAngles * 57.29578f;
    mPatrolOnSpline = false;
    if (mTargeteer) {
        mTargeteer->SetPositionPtr(&mMoves->mPosition);
        mTargeteer->SetConeAngle(200.0f);
        // Four times the patrol radius: a radius of 25 lets the targeteer reach 100.
        mTargeteer->SetMaxRange(float(mPatrolRadius * 4));
        mTargeteer->SetAutoTarget(false);
        mTargeteer->SetTarget(kCont1, true);
    }
    if (Flying()) {
        if (GcCharacter* creature = Creature(); creature && creature->mMotionSystem)
            creature->mMotionSystem->mLocalGravity = 0.0f;
        // Overrides the table's attack type in this creature's own copy, so other creatures are
        // unaffected.
        mSLKInfo->SetAttackType(kAttack_Fly);
    }
    mFlags |= kCanChangeState;
    // Writes the flag back unchanged so that the rest of what SetBenign governs agrees with the
    // table.
    SetBenign(Benign());
    mIdleState = kIdle;
    mScratchInfo = {};
    SetState(mDefault ? kPatrol : mIdleState, mScratchInfo);
    const McIdentifier objects[] = {mController, kCont1, mController, mController, mController};
    for (int i = 0; i < 5; ++i)
        GcEventManager::RegisterHandler(this, kEventTypes[i], objects[i]);
    mRegistered = true;
    mFirstProcess = false;
}

bool GcCharacterAIController::AIProcess(double time, double step, _GcAIInfo& info)
{
    if (!mMoves)
        return true;
    // Init reads the interpreter's position, so it waits behind the null check above.
    if (mFirstProcess)
        Init();
    // Tested after Init, so an overridden creature is still set up and registered for events.
    if (mOverridden)
        return true;
    mDistToRuk = HorizontalDistanceToRuk();
    // Inclusive: at radius 20 a hero exactly 20 away is noticed.
    if (float(mPatrolRadius) >= mDistToRuk)
        mFlags |= kRukNoticed;
    else
        mFlags &= MtUInt16(~kRukNoticed);
    // Keeps kNoState, 0xFFFFFFFF, from indexing past the handler table.
    if (mState < kNumStates)
        (this->*funcPtrs[mState])(false, info, time, step);
    DoMove(info, step);
    return true;
}

bool GcCharacterAIController::SetState(MtULong state, _GcAIInfo& info)
{
    if (state >= kNumStates) {
        __MrDebugMessageRelease("AI %.4s: no state %u", MrAsString(mController).c_str(), unsigned(state));
        return false;
    }
    if (mMoves) {
        mMoves->mOldKeyFlags = mMoves->mActiveKeyFlags;
        mMoves->mActiveKeyFlags = 0;
    }
    // Measured afresh because a command may switch states between steps, and the entry below runs
    // at once.
    mDistToRuk = HorizontalDistanceToRuk();
    info.forceID = -1;
    info.keyFlag = 0;
    info.speed = 1.0f;
    info.setTargetVec = true;
    // Repeating a state leaves mLastDifferentState alone: Idle, Patrol, Patrol ends with it at
    // Idle and mLastState at Patrol.
    if (state != mState)
        mLastDifferentState = mState;
    mLastState = mState;
    mState = state;
    (this->*funcPtrs[state])(true, info, 0.0, 0.0);
    DoAnimation(info);
    return true;
}

void GcCharacterAIController::SetOrientation(const McPoint3d& angles)
{
    mOrientation = angles;
    GrLimitAngles(&mOrientation);
    mAmountToTurn = {};
    // Taken after wrapping, so the destination equals the heading and no turn remains.
    mDestOrientation = mOrientation;
}

void GcCharacterAIController::CleanUp()
{
    // The flag lets this run before the first step or twice without removing handlers that are not
    // registered.
    if (mRegistered) {
        const McIdentifier objects[] = {mController, kCont1, mController, mController, mController};
        for (int i = 0; i < 5; ++i)
            GcEventManager::RemoveHandler(this, kEventTypes[i], objects[i]);
        mRegistered = false;
    }
    if (mProjectile)
        mProjectile->Cleanup();
    if (mTimer)
        mTimer->Stop();
    // With no interpreter, later AIProcess calls return at once.
    mMoves = nullptr;
}
