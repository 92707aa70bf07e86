// What the AI states share: the creature and the hero, random draws, the state timer and the
// hit reaction.
#include "Area/GfGame.h"
#include "Character/AI/GfCharacterAIController.h"
#include "Character/GfCharacter.h"
#include "Character/GfScriptEvents.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfModelDirector.h"
#include "Object/Collision/GfCollisionObject.h"
#include "Object/Collision/GfCollisionSystem.h"
#include "foundation/MfRandom.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

const McPoint3d* RukPosition()
{
    return GcGame::sRuk && GcGame::sRuk->mMoveInterpreter ? &GcGame::sRuk->mMoveInterpreter->mPosition
                                                          : nullptr;
}

} // namespace

GcCharacter* GcCharacterAIController::Creature() const
{
    return dynamic_cast<GcCharacter*>(GcModelDirector::Get(mController));
}

McVector GcCharacterAIController::VectorToRuk() const
{
    McVector v;
    // A result of 0 from the targeteer means v was filled in; otherwise the plain difference of
    // positions is used.
    if (mTargeteer && mTargeteer->GetVectorToTarget(&v, false) == 0)
        return v;
    const McPoint3d* ruk = RukPosition();
    if (!ruk || !mMoves)
        return {};
    const McPoint3d d = *ruk - mMoves->mPosition;
    return {d.mX, d.mY, d.mZ};
}

McVector GcCharacterAIController::RukForward()
{
    return GcGame::sRuk && GcGame::sRuk->mMoveInterpreter ? GcGame::sRuk->mMoveInterpreter->GetForwardVector()
                                                          : kZAxis;
}

float GcCharacterAIController::HorizontalDistanceToRuk() const
{
    const McPoint3d* ruk = RukPosition();
    // Without a hero there is nobody to notice.
    if (!ruk || !mMoves)
        return std::numeric_limits<float>::max();
    return MrDistanceBetweenPoints(mMoves->mPosition, *ruk, true);
}

// Larger creatures get a smaller factor, down to the floor: with floor 0.3, scale 0.5 gives 2 and
// scale 4 gives 0.3 instead of 0.25.
float GcCharacterAIController::SizeFactor(float floor) const
{
    const float scale = mMoves ? mMoves->mScale : 1.0f;
    return std::max(floor, 1.0f / scale);
}

// A character without collision data counts as radius 0, which also shrinks the attack distances
// built from it.
float GcCharacterAIController::CollisionRadius(const GcCharacter* character) const
{
    if (!character || !character->mCollisionPhysics)
        return 0.0f;
    const GcCollisionSystem* system = character->mCollisionPhysics->mSystemArray[0];
    return system && system->mCollisionObject ? system->mCollisionObject->mRadius : 0.0f;
}

// Move 0 of the list is the resting move. Without a move list the answer is true, so Attack
// doesn't wait for an animation to end.
bool GcCharacterAIController::AtRest() const
{
    if (!mMoves || !mMoves->mMoveList)
        return true;
    return mMoves->mCurrentEntry.AnimID() == mMoves->mMoveList->Move(0).AnimID();
}

MtLong GcCharacterAIController::Draw() const
{
    return MrRandom(McIdentifier(mChannelNum));
}

float GcCharacterAIController::DrawBetween(float low, float high) const
{
    // The constant is about 1 / 2^31, which scales a draw to a fraction: between 2 and 6, a draw
    // of 1073741824 gives 4.
    return low + std::fabs((high - low) * float(Draw()) * 4.656613e-10f);
}

bool GcCharacterAIController::Coin() const
{
    // The absolute remainder runs from 0 to 100, and 0 to 50 count as true.
    return std::abs(Draw() % 101) <= 50;
}

// Clearing kTimerFired makes the next wait depend on this run, not on an earlier expiry. StopTimer
// leaves that bit as it is.
void GcCharacterAIController::RunTimer(double seconds)
{
    if (mTimer->mInCycle)
        mTimer->Reset(false);
    mTimer->mTargetTime = mTimer->mLastTargetTime = seconds;
    mTimer->Start();
    mFlags &= MtUInt16(~kTimerFired);
}

void GcCharacterAIController::StopTimer()
{
    if (mTimer->mInCycle)
        mTimer->Reset(false);
}

void GcCharacterAIController::ReactToHit(_GcAIInfo& info)
{
    // Both hit bits are used up here, so one hit starts one reaction. TakeHit itself only looks.
    mFlags &= MtUInt16(~(kStruck | kShot));
    info.genericFloat1 = 1.0f;
    info.genericFloat2 = 0.0f;
    info.genericFloat3 = 0.0f;
    info.genericFloat4 = 1.2f;
    SetState(kReact, info);
}

bool GcCharacterAIController::TakeHit()
{
    return (mFlags & (kStruck | kShot)) != 0;
}

// A hit wins over a touch. The result is true even when the touch starts no attack, for a benign
// creature or one without attacks; the touch bit is used up either way.
bool GcCharacterAIController::ReactToHitOrTouch(_GcAIInfo& info)
{
    if (TakeHit()) {
        ReactToHit(info);
        return true;
    }
    if (!(mFlags & kTouchedRuk))
        return false;
    mFlags &= MtUInt16(~kTouchedRuk);
    if (!Benign() && mNumRealAttacks != 0) {
        info.genericFloat1 = 0.0f;
        SetState(kAttack, info);
    }
    return true;
}

void GcCharacterAIController::TellStunOrDeathOver() const
{
    if (GcGame::sVM)
        GcGame::sVM->Call("OnEvent", CreateVariant(GeScriptEvents(36)),
                          CreateVariant(mController.mIdentifier));
}

// One sign is enough: either flag, a target in sight, or a distance under half the patrol radius,
// such as 10 for a radius of 20.
bool GcCharacterAIController::RukNoticed() const
{
    return (mFlags & kRukNoticed) || (mFlags & kAlerted) || mDistToRuk < 0.5f * float(mPatrolRadius) ||
           (mTargeteer && mTargeteer->CurrentTargetIsInSights());
}
