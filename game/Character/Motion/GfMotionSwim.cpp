// The swimming hero: its swim pass and its movement along the camera's look.
#include "Area/GfGame.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfModelDirector.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "script/osi/MfOSIBinding.h"

#include <cmath>

namespace {

constexpr MtUInt8 kBreath = 47;
constexpr MtUInt8 kUnderWater = 54;
constexpr float kNoDirection = 0.00001f;

bool HeroPlays(MtLong slot)
{
    return GcGame::sRuk && GcGame::sRuk->IsPlayingAnim(slot);
}

// Without a camera the look is straight ahead along +z once normalised.
McVector LookAt()
{
    return GcGame::sCamera ? GcGame::sCamera->GetLookAtVector() : kZeroVector;
}

} // namespace

// These timers are shared by all motion systems. The boost timer starts below zero so that the
// first boost need not wait.
double GcMotionSystem::sStrokeTimer = 0.0;
double GcMotionSystem::sBoostTimer = -1.0;
double GcMotionSystem::sLastSwimKeyTime = 0.0;

bool GcMotionSystem::DoCharacterSwim(double time, double dt)
{
    GcRuk* hero = GcGame::sRuk;
    GcCharacterMoveInterpreter* mover = CharMoveInterpreter();

    // Dive launch, once per dive, when the way ahead and down is clear; its end puts the
    // swimmer where the animation took its root bone.
    const bool diving = hero && hero->IsDiving();
    if (diving && !(mMS2_Flags & kDiveLaunched)) {
        const McVector f = mover ? mover->GetForwardVector() : kZeroVector;
        // The probe runs 12.025 ahead and 3.212 down, about 15 degrees below level.
        const McPoint3d end(mNewLoc.mX + float(12.025 * f.mX), mNewLoc.mY - 3.212f,
                            mNewLoc.mZ + float(12.025 * f.mZ));
        // Until the launch succeeds each pass takes off another 3, and a speed beyond -10 is set
        // back: -8 becomes -11, then -10.
        if (mNewVelocity.mY < -10.0f)
            mNewVelocity.mY = -10.0f;
        else
            mNewVelocity.mY -= 3.0f;
        if (!GcOctreeDirector::CastRay(mObjLoc, end).mPolys) {
            // The flag keeps the kick of 5 forward and 1 down from being added again on later
            // passes of the same dive.
            mMS2_Flags |= kDiveLaunched;
            mNewVelocity = mNewVelocity + McVector(5.0f * f.mX, 5.0f * -0.2f, 5.0f * f.mZ);
            if (GcGame::sCamera)
                GcGame::sCamera->SetPitch(0.15f);
        } else {
            const McPoint3d obstacle = mNewLoc - McPoint3d(3.2f, 3.2f, 3.2f);
            ForceAnim(kSwimSlot);
            // A second obstacle, found toward the corner 3.2 lower on each axis, takes the swimmer
            // 2 down and off the surface at the slowest swim speed.
            if (GcOctreeDirector::CastRay(mObjLoc, obstacle).mPolys) {
                mMS2_Flags &= ~kAtSurface;
                mNewLoc.mY -= 2.0f;
                mSwimVelocity = 0.2f;
            }
        }
    } else if (!diving && (mMS2_Flags & kDiveLaunched)) {
        // Clearing kDiveLaunched lets the next dive launch again.
        mMS2_Flags &= ~(kFeetUnderWater | kAtSurface | kDiveLaunched);
        // A body without the root bone stays where the step put it.
        if (hero)
            hero->GetBonePosition(McIdentifier(MrHashString("Bip01")), &mNewLoc);
        mSwimVelocity = 3.0f;
    }

    // At the surface: still there, sunk under it, or out of the water.
    if (HeroPlays(kSwimAtSurfaceSlot)) {
        McPoint3d probe(mNewLoc.mX, mNewLoc.mY + mRukHeight, mNewLoc.mZ);
        McPoint3d surface(0.0f, 0.0f, 0.0f);
        // Water found between the location and one body height above it means the hero is still at
        // the surface. Otherwise the probe is raised to five heights above the location for the
        // decision between sinking and leaving.
        if (!GcOctreeDirector::CastWaterRay(probe, mNewLoc, &surface)) {
            probe.mY = float(probe.mY + 4.0 * mRukHeight);
            SinkOrLeaveWater(probe);
        }
    }

    // Two presses of the swim key within a quarter second dive from the surface.
    if ((mMS2_Flags & kSwimKeyStart) && (mMS2_Flags & kAtSurface) && !(mMS2_Flags & kHighAtSurface)) {
        // Presses at 10.0 and 10.2 seconds are 0.2 apart and dive, provided the 2 units below are
        // clear.
        if (time - sLastSwimKeyTime < 0.25 &&
            !GcOctreeDirector::CastRay(mObjLoc, McPoint3d(mNewLoc.mX, mNewLoc.mY - 2.0f, mNewLoc.mZ))
                 .mPolys) {
            mMS2_Flags &= ~(kFeetUnderWater | kHeadUnderWater | kAtSurface | kHighAtSurface);
            ForceAnim(kDiveSlot);
            RaiseEvent(kUnderWater, CreateVariant(true));
            mNewVelocity.mY = -2.0f;
        }
        // The press is used up whether or not it dived, and its time becomes the first press for
        // the next one.
        mMS2_Flags &= ~kSwimKeyStart;
        sLastSwimKeyTime = time;
    }

    // One kick along the look when a stroke ends.
    if (HeroPlays(kSwimStrokeSlot)) {
        // The flag remembers the stroke until a pass finds the animation gone; it is cleared
        // before the kick so that the kick comes once.
        mMS2_Flags |= kStroking;
    } else if (mMS2_Flags & kStroking) {
        mMS2_Flags &= ~kStroking;
        McVector d = LookAt();
        d.Normalize(kNoDirection);
        mNewVelocity.mX += float(d.mX * 50.0);
        mNewVelocity.mY += float(d.mY * 50.0);
        mNewVelocity.mZ += float(d.mZ * 50.0);
    }

    // The breath: full at the surface, counted down below it, the last five seconds told.
    if (mWaterTimerLength > 0.0) {
        if (mMS2_Flags & kAtSurface)
            mUnderWaterTimer = mWaterTimerLength;
        else
            mUnderWaterTimer -= dt;
        // A count is raised only when the timer crosses a whole second: from 4.05 to 3.95 it tells
        // 4. Below zero, 0 is raised on each pass. A timer length of 0 or less turns all of this
        // off.
        if (mUnderWaterTimer < 5.0) {
            if (mUnderWaterTimer < 0.0)
                RaiseEvent(kBreath, CreateVariant(MtLong(0)));
            else if (std::floor(mUnderWaterTimer) < std::floor(mUnderWaterTimer + dt))
                RaiseEvent(kBreath, CreateVariant(MtLong(mUnderWaterTimer) + 1));
        }
    }
    return true;
}

// Sets the swim speed from the keys, bends the heading along walls, then feeds both into the
// velocity and the constant forward movement. Nothing happens unless the main character is
// swimming.
void GcMotionSystem::SwimForward(McPoint3d& target, double step)
{
    const auto* main = dynamic_cast<GcCharacter*>(GcModelDirector::Get(GcGame::MainCharacterID()));
    if (!main || !main->IsSwimming())
        return;
    GcRuk* hero = GcGame::sRuk;
    const McVector look = LookAt();
    McVector d;
    if (main->IsSurfacing()) {
        d = kYAxis;
    } else if (mMS2_Flags & kAtSurface) {
        // The look is flattened so that the camera's pitch cannot pull the swimmer off the
        // surface, and its half length halves the thrust.
        d = McVector(look.mX, 0.0f, look.mZ).Normalize(kNoDirection) * 0.5f;
        // These animations and states must run on; forcing the surface swim would cut them short.
        const bool keep =
            hero && (hero->IsPlayingAnim(kSwimAtSurfaceSlot) || hero->IsPlayingAnim(kSurfaceKeepSlot) ||
                     hero->IsPlayingAnim(kSurfaceKeep2Slot) || hero->IsDiving() || hero->IsPullingUp());
        if (!keep && !(mMS2_Flags & kHighAtSurface))
            ForceAnim(kSwimAtSurfaceSlot);
    } else {
        d = McVector(look).Normalize(kNoDirection);
    }

    // A bounce drops the swim to its slowest and holds it there for a tenth of a second.
    if (mMS_Flags & kBounced) {
        sStrokeTimer = 0.1;
        mSwimVelocity = 0.2f;
    }
    if (mMS2_Flags & kSwimKeyHeld) {
        if (double(mSwimVelocity) < 3.0) {
            // Holding the key adds 0.2 about every fifth of a second until 3 is reached. The first
            // gain from a standstill of 0.2 gives 0.4, which is raised straight to 1.
            if (sStrokeTimer < 0.0) {
                mSwimVelocity += 0.2f;
                sStrokeTimer = 0.2;
                if (double(mSwimVelocity) < 1.0)
                    mSwimVelocity = 1.0f;
            } else {
                sStrokeTimer -= step;
            }
        }
        // The held flag is used up here, so it must be set again before each pass for the key to
        // count as held.
        mMS2_Flags &= ~kSwimKeyHeld;
        if (mMS2_Flags & kHighAtSurface) {
            // High at the surface, looking far enough down dives; otherwise a surface key leaps
            // out of the water with 30 more upward speed.
            if (GcGame::sCamera && double(GcGame::sCamera->GetPitch()) > 0.2) {
                mMS2_Flags &= ~(kFeetUnderWater | kHeadUnderWater | kAtSurface | kHighAtSurface);
                ForceAnim(kDiveSlot);
                RaiseEvent(kUnderWater, CreateVariant(true));
            } else if (mMS2_Flags & (kSurfaceKeyStart | kSurfaceKeyHeld)) {
                mMS2_Flags &= ~(kSurfaceKeyStart | kSurfaceKeyHeld);
                LeaveWater();
                mMS2_Flags |= kLeaptOut;
                mNewVelocity.mY += 30.0f;
                ForceAnim(kDolphinDiveSlot);
                SetPlaybackSpeed(0.5f);
                RaiseEvent(kUnderWater, CreateVariant(false));
            }
        }
    } else {
        if (mMS2_Flags & kHighAtSurface) {
            mMS2_Flags &= ~(kHighAtSurface | kAtSurface);
            ForceAnim(kSwimAtSurfaceSlot);
        }
        // Without the key the speed falls by 0.2 about every tenth of a second, twice as fast as
        // it builds up, and stops near 0.4.
        if (double(mSwimVelocity) > 0.4) {
            if (sStrokeTimer < 0.0) {
                mSwimVelocity -= 0.2f;
                sStrokeTimer = 0.1;
            } else {
                sStrokeTimer -= step;
            }
        }
    }
    // The swim animation follows the speed: 1 plays at about 0.7 and 3 at 1.5.
    SetPlaybackSpeed(HeroPlays(kSwimSlot) ? float((mSwimVelocity * 0.5357 + 0.3929) * 0.75) : 1.0f);

    // Along a wall rather than into it.
    const McPoint3d ahead = mNewLoc + McPoint3d(d.mX * 3.0f, d.mY * 3.0f, d.mZ * 3.0f);
    if (const GtRayResult wall = GcOctreeDirector::CastRay(mNewLoc, ahead); wall.mPolys) {
        const McPoint3d w = ahead - mNewLoc;
        McVector along(w.mX, w.mY, w.mZ);
        AdjustVectorForCollide(along, wall.mPolys->mFirst->mPoly.mNormal);
        // The heading along the wall has full length again, even where the surface had halved it.
        d = along.Normalize(kNoDirection);
    }

    const auto scaled = [&d, step](double factor) {
        return McPoint3d(float(d.mX * factor * step), float(d.mY * factor * step),
                         float(d.mZ * factor * step));
    };
    mConstantForwardMovement = scaled(double(mKForwardVelocity) * mSwimVelocity);
    const McPoint3d a = scaled(double(mSwimVelocity) * 10.0);
    const McVector u = McVector(a.mX, a.mY, a.mZ).Normalize(kNoDirection);
    const McVector& v = mNewVelocity;
    const float s = 0.4f * float(std::sqrt(double(v.mX * v.mX + v.mY * v.mY + v.mZ * v.mZ)));
    // Six tenths of the old velocity stay and four tenths of its speed are turned into the
    // heading, plus the thrust. At 5 straight ahead that is 3 + 2, nothing lost; at right angles
    // to the heading 3 and 2 combine to about 3.6, so sharp turns slow the swimmer.
    mNewVelocity =
        McVector(0.6f * v.mX + a.mX + u.mX * s, 0.6f * v.mY + a.mY + u.mY * s, 0.6f * v.mZ + a.mZ + u.mZ * s);
    // The target takes a tenth of this step's movement. This must come before the division below,
    // which turns the movement into a rate per second.
    target = target + mConstantForwardMovement * 0.1f;
    // A pass of no time keeps the movement rather than dividing by zero.
    if (step > 0.0)
        mConstantForwardMovement =
            McPoint3d(float(mConstantForwardMovement.mX / step), float(mConstantForwardMovement.mY / step),
                      float(mConstantForwardMovement.mZ / step));
    mConstantVelMovedChar = true;

    // The underwater boost, at most once a second.
    if (sBoostTimer > -0.1)
        sBoostTimer -= step;
    // The key press is cleared only when the boost fires, so one made during the wait is not used
    // up here.
    if ((mMS2_Flags & kSurfaceKeyStart) && !(mMS2_Flags & kAtSurface) && sBoostTimer < 0.0) {
        sBoostTimer = 1.0;
        mMS2_Flags &= ~kSurfaceKeyStart;
        mNewVelocity = mNewVelocity + McVector(look).Normalize(kNoDirection) * 30.0f;
    }
}
