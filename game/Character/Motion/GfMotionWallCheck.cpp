#include "Area/GfGame.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/MoveList/GfMoveInterpreter.h"
#include "Object/Octree/GfCollisionModel.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "script/osi/MfOSIBinding.h"

#include <algorithm>

namespace {

constexpr MtUInt8 kHeroDiedEvent = 40;
// The crush bit of a model that crushes a hero who may be crushed from above.
constexpr MtLong kCrushesFromAbove = 0x10;
const McIdentifier kCrushed{MrFourCC("crsh")};
constexpr float kProbeHeight = 0.75f;
constexpr float kBullRaise = 2.0f;
constexpr float kHardImpact = 25.0f;
const McIdentifier kHeadBone{MrHashString(_McBaseString("Bip01_Head"))};

} // namespace

void GcMotionSystem::CheckWallCloseness()
{
    if (mMS_Flags & kHangingAtCliff)
        return;
    // The flags are read as each step comes: a crush's script handler may change them.
    const auto surfing = [this] { return (mMS2_Flags & kSurfing) != 0; };
    const auto bullRun = [this] { return (mMS2_Flags & kBullRun) != 0; };
    float impact = 0.0f;
    bool hit[8] = {};
    int hits = 0;
    bool pair = false;
    bool raise = false;
    // The facing comes from the character's interpreter when there is one, else from the
    // object's: moveable objects have only the latter.
    McVector f;
    GcMoveInterpreter* mover = mCharMoveInterpreter;
    if (!mover)
        mover = MoveInterpreter();
    if (mover)
        f = mover->GetForwardVector();
    // Probe i in the world: its (x, z) turned into the facing, as a row vector times the
    // rotation with rows (fz, 0, -fx), (0, 1, 0), (fx, 0, fz).
    const auto direction = [&f](int i) {
        const float x = kProbes[i][0], z = kProbes[i][1];
        return McPoint3d(x * f.mZ + z * f.mX, 0.0f, z * f.mZ - x * f.mX);
    };
    // What probe i meeting a surface of normal n does before the actor is moved out of it:
    // surfing and bull runs bend the velocity along the surface, and a model moving in on
    // that side may crush the hero. The model is that of the cast just made.
    const auto meet = [&](const McVector& n, int i) {
        if (surfing() || bullRun()) {
            impact = std::max(impact, -MrDotProduct(mNewVelocity, n));
            AdjustVectorForCollide(mNewVelocity, n);
        }
        CheckCrushed1(GcOctreeDirector::sCollidedModel, i);
    };
    const auto stop = [&] {
        if (!surfing())
            mNewVelocity.mX = mNewVelocity.mZ = 0.0f;
    };
    const bool character = mActorType == PHYSICS_CHARACTER;
    for (int i = 0; i < 8; ++i) {
        const McPoint3d d = direction(i);
        McPoint3d start = mNewLoc + McPoint3d(0.0f, kProbeHeight, 0.0f);
        McPoint3d end = character ? mNewLoc + McPoint3d(d.mX * mRollRadius * 0.8f, kProbeHeight,
                                                        d.mZ * mRollRadius * 0.8f)
                                  : mNewLoc + McPoint3d(d.mX * mRollRadius, 0.0f, d.mZ * mRollRadius);
        if (bullRun()) {
            start.mY += kBullRaise;
            end.mY += kBullRaise;
        }
        const GtRayResult wall = GcOctreeDirector::CastRay(start, end);
        if (!wall.mPolys)
            continue;
        const McVector n = wall.mPolys->mFirst->mPoly.mNormal;
        meet(n, i);
        mNewLoc.mX += wall.mHit.mX - end.mX;
        mNewLoc.mZ += wall.mHit.mZ - end.mZ;
        hit[i] = true;
        ++hits;
        stop();
        if (i >= 4 && hit[i - 4])
            pair = true;
        if (mKeyPressMovedChar || mConstantVelMovedChar) {
            if (n.mY > mSlopeThreshold && mGroundOffset < mSlopeRaisePos)
                raise = true;
            mConstantVelMovedChar = false;
        }
    }
    const bool moved = mKeyPressMovedChar || mConstantVelMovedChar;
    if (raise || ((pair || hits > 3) && moved && mGroundOffset < 1.0f)) {
        mGroundOffset += 0.1f;
        mGroundTimer = mTime;
    }
    if (IsMainCharacter()) {
        // Four rays that climb from the feet to just below the hero's height.
        const float reach = 1.5f * mRollRadius;
        for (int i = 0; i < 4; ++i) {
            const McPoint3d d = direction(i);
            const McPoint3d end = mNewLoc + McPoint3d(d.mX * reach, mRukHeight - 0.5f, d.mZ * reach);
            const GtRayResult wall = GcOctreeDirector::CastRay(mNewLoc, end);
            if (!wall.mPolys)
                continue;
            meet(wall.mPolys->mFirst->mPoly.mNormal, i);
            mNewLoc.mX = wall.mHit.mX - d.mX * reach;
            mNewLoc.mZ = wall.mHit.mZ - d.mZ * reach;
            stop();
        }
    }
    if (impact >= kHardImpact)
        RaiseEvent(kHeroDiedEvent, CreateVariant(MtLong(2)), CreateVariant(MtULong(MrFourCC("impc"))));
    if (!(mNewVelocity.mY > 0.0f) && !(mMS2_Flags & kCrushFromTop))
        return;
    McPoint3d top = mNewLoc;
    McPoint3d head;
    // Without a head bone the hero looks up as far as any other actor.
    if (IsMainCharacter() && HeroBonePosition(kHeadBone, head))
        top.mY = head.mY + 2.0f;
    else
        top.mY = mNewLoc.mY + mRollRadius;
    const GtRayResult ceiling = GcOctreeDirector::CastRay(mNewLoc, top);
    if (!ceiling.mPolys)
        return;
    const GcCollisionModel* above = GcOctreeDirector::sCollidedModel;
    if ((mMS2_Flags & kCrushFromTop) && above && (above->mCrushFlags & kCrushesFromAbove))
        KillHero(kCrushed);
    mNewLoc = mNewLoc + (ceiling.mHit - top) * 1.05f;
    mNewVelocity.mY = 0.0f;
}
