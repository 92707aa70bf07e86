/*
 * Moves a surfing character over the ground and picks its pose. SetSurfingAbility switches the
 * mode and the camera's turn limit, resetting the tuning either way. SurfMode then runs once per
 * step: it applies gravity and movement while falling, casts a ray for the ground, and on a hit
 * shapes the velocity by slope, drag and facing. The turning pose is chosen last, from the
 * velocity that results.
 */
#include "Area/GfGame.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Object/Octree/GfOctreeDirector.h"

#include <cmath>

namespace {

constexpr float kNoDirection = 0.00001f;
constexpr MtULong kNoGravity = 0x800000, kForwardHeld = 0x4000000; // of mMS_Flags
// Degrees per second the mouse may turn a surfing hero.
constexpr float kSurfMouseTurnLimit = 170.0f;

} // namespace

void GcMotionSystem::SetSurfingDefaults()
{
    mSurfDrag = 0.0001f;
    mSurfFallGravity = 0.75f;
    mSurfMinSpeed = 10.0f;
    mSurfSpeedLimit = 60.0f;
}

void GcMotionSystem::SetSurfingAbility(float value, float)
{
    SetSurfingDefaults();
    // NaN counts as on. For a character other than the main one, switching on does no more than
    // reset the tuning.
    if (std::fabs(value) > kNoDirection || std::isnan(value)) {
        if (IsMainCharacter()) {
            mMS2_Flags |= kSurfing;
            if (GcGame::sCamera) {
                GcGame::sCamera->SetMouseTurnLimit(true, kSurfMouseTurnLimit);
                GcGame::sCamera->InitRubberCamera();
            }
        }
        return;
    }
    mKForwardVelocity = 0.0f;
    mSurfingControl = 0.0f;
    mMS_Flags = (mMS_Flags & ~(kConstantForward | kForwardHeld)) | kMayGrabLedges;
    mMS2_Flags &= ~kSurfing;
    // The camera leaves its rubber follow whichever character switched off.
    if (GcGame::sCamera)
        GcGame::sCamera->SetMouseTurnLimit(false, 0.0f);
}

void GcMotionSystem::SurfMode(double, double step)
{
    const float dt = float(step);
    GcCharacterMoveInterpreter* mover = CharMoveInterpreter();
    const McVector f = mover ? mover->GetForwardVector() : McVector();
    McVector& v = mNewVelocity;
    McPoint3d& l = mNewLoc;
    if (mMS_Flags & kFalling) {
        // Gravity changes the velocity before the location uses it, so the move already contains
        // this step's fall.
        if (!(mMS_Flags & kNoGravity))
            v.mY -= mLocalGravity * mSurfFallGravity * dt;
        l = l + McPoint3d(v.mX * dt, v.mY * dt, v.mZ * dt);
    }
    // Starting 2 above the location lets the ray still find ground that the move has just sunk
    // into.
    const GtRayResult ground = GcOctreeDirector::CastRay(
        McPoint3d(l.mX, l.mY + 2.0f, l.mZ), McPoint3d(l.mX, l.mY - (1.0f + mGroundOffset), l.mZ));
    mSurfOnGround = ground.mPolys != nullptr;
    if (ground.mPolys) {
        ground.mPolys->mCurrent = ground.mPolys->mFirst;
        const McVector n = ground.mPolys->mFirst->mPoly.mNormal;
        // A velocity already leaving the surface is not adjusted, so a hop off the ground is kept.
        if (MrDotProduct(v, n) < 0.0f)
            AdjustVectorForCollide(v, n);
        const float standing = ground.mHit.mY + mGroundOffset + 1.0f;
        // The actor is lifted to standing height but not pulled down to it, so it may hover within
        // the ray's reach.
        if (standing > l.mY)
            l.mY = standing;
        // Drag grows with the square of the speed and acts against its sign: at 40 with 0.0001 a
        // call takes off 0.16. It does not scale with dt.
        v.mX = v.mX < 0.0f ? v.mX + v.mX * v.mX * mSurfDrag : v.mX - v.mX * v.mX * mSurfDrag;
        v.mZ = v.mZ < 0.0f ? v.mZ + v.mZ * v.mZ * mSurfDrag : v.mZ - v.mZ * v.mZ * mSurfDrag;
        float s = float(std::sqrt(double(v.mX * v.mX + v.mZ * v.mZ)));
        // Facing uphill the glide may slow below the minimum, never below 2.
        if (f.mX * n.mX + f.mZ * n.mZ > -0.1f && s < mSurfMinSpeed)
            s = mSurfMinSpeed;
        if (s < 2.0f)
            s = 2.0f;
        // A tenth of the velocity is replaced by forward motion at speed s, which turns the glide
        // gradually. Gliding straight ahead at 4 with a minimum of 10 gives 3.6 + 1 = 4.6.
        v.mX = 0.9f * v.mX + f.mX * s * 0.1f;
        v.mZ = 0.9f * v.mZ + f.mZ * s * 0.1f;
        const auto limit = [this](float& c) {
            if (c > mSurfSpeedLimit)
                c = mSurfSpeedLimit;
            else if (c < -mSurfSpeedLimit)
                c = -mSurfSpeedLimit;
        };
        limit(v.mZ);
        limit(v.mX);
        // The vertical speed the slope allows for this horizontal speed.
        const float h = v.mX * v.mX + v.mZ * v.mZ;
        const float k = (n.mX * n.mX + n.mZ * n.mZ) / (n.mY * n.mY);
        // k is the squared tangent of the slope. For a normal of 0.6 across and 0.8 up it is
        // 0.5625, so a horizontal speed of 20 allows 15 vertically.
        if (v.mY * v.mY > h * k) {
            const float cap = float(std::sqrt(double(h * k)));
            v.mY = v.mY < 0.0f ? -cap : cap;
        }
        if (mover && mover->IsPlayingForceable(kSurfAirborneSlot, 1) &&
            !mover->IsPlayingForceable(kForwardLandSlot, 1)) {
            mover->ForceAnim(kForwardLandSlot);
            mMS_Flags &= ~kJumping;
            mMS2_Flags &= ~kLeftWaterByJump;
        }
        mFallTimer = 0.0f;
    } else {
        mFallTimer += dt;
        if (IsMainCharacter())
            HellCheck();
    }
    if (!mover ||
        !(mover->IsPlayingForceable(kSurfStraightSlot, 3) || mover->IsPlayingForceable(kIdleSlot, 1)))
        return;
    mMS_Flags &= ~kJumping;
    McVector d = v;
    d.Normalize(kNoDirection);
    d.mY = 0.0f;
    // The sideways part of the travel direction relative to the facing: facing +z, travel toward
    // +x is positive. Flattening after normalising makes it smaller on steep travel.
    const float turn = f.mZ * d.mX - f.mX * d.mZ;
    const float q = v.mX * v.mX + v.mY * v.mY + v.mZ * v.mZ;
    const MtULong move = q > 30.0f && turn < -0.2f  ? kSurfTurnSlot
                         : q > 30.0f && turn > 0.1f ? kSurfOtherTurnSlot
                                                    : kSurfStraightSlot;
    // Forcing a pose that is already playing is avoided, since this is reached on every step.
    if (!mover->IsPlayingForceable(move, 1))
        mover->ForceAnim(move);
}
