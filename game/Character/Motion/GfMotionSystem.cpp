/*
 * Moves one actor through the world in two halves of a pass. Process reads the position back from
 * the move interpreter and adds keys, pushes and gravity; PostProcess then turns the velocity into
 * movement, settles falls, rolls, swimming and jumps, and undoes a move that crossed a surface.
 * Between them mObjLoc keeps the place where the pass began, while mNewLoc and mNewVelocity gather
 * the result. UpdateLocation has to hand mNewLoc to the interpreter before the next Process, which
 * otherwise starts from the old position. The bits of mMS_Flags and mMS2_Flags choose the branch
 * at each stage, and the static members are shared by all actors.
 */
#include "Character/Motion/GfMotionSystem.h"

#include "Area/GfArea.h"
#include "Area/GfGame.h"
#include "Area/GfGameUtils.h"
#include "Character/Motion/GfFallStep.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/MoveList/GfMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfTransDirector.h"
#include "Object/Events/GfEventManager.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "ProjectilesAndTools/Targeting/GfCandidateTargetsArray.h"
#include "ProjectilesAndTools/Targeting/GfTargetObject.h"
#include "foundation/MfMatrix.h"
#include "foundation/MfRandom.h"
#include "foundation/MfReleaseLog.h"
#include "foundation/MfTunedSteps.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Event numbers go to the script handler OnEvent as its first argument, so scripts depend on these
// values. The two slide bits further down are not events.
constexpr MtUInt8 kBounceReported = 17;
constexpr MtUInt8 kOtherFellOut = 31;
constexpr MtUInt8 kSlideEnded = 34;
// Bits of mSlideFlags.
constexpr MtUInt8 kOddLegs = 0x01;
// Set while a slide rests between two legs; ProcessSlideTimer moves nothing until the rest is
// over.
constexpr MtUInt8 kSlidePause = 0x02;
constexpr MtUInt8 kHeroDied = 40;
constexpr MtUInt8 kHeroFellOut = 46;
constexpr MtUInt8 kUnderWater = 54;
constexpr McIdentifier kVyra{MrFourCC("vyra")};
constexpr McIdentifier kKrel{MrFourCC("krel")};
// The run timer's full ramp; single precision widened, as the timer stores it.
constexpr double kRunRamp = double(0.256f);
// The half step is a margin: sixteen passes stay below the limit and the seventeenth exceeds it,
// even if the summed times are slightly rounded.
constexpr double kStallSeconds = 16.5 * kTunedStep;
// Lengths up to this are too short to give a direction.
constexpr float kNoDirection = 0.00001f;

McVector Direction(const McPoint3d& p)
{
    return {p.mX, p.mY, p.mZ};
}
McPoint3d Point(const McVector& v)
{
    return {v.mX, v.mY, v.mZ};
}
float SquaredLength(const McPoint3d& p)
{
    return p.mX * p.mX + p.mY * p.mY + p.mZ * p.mZ;
}
float Length(const McVector& v)
{
    return float(std::sqrt(double(v.mX * v.mX + v.mY * v.mY + v.mZ * v.mZ)));
}
// Takes its argument by value, so the caller's vector keeps its length.
McVector Normalized(McVector v)
{
    return v.Normalize(kNoDirection);
}

// Judges the first polygon of the list alone, so the list must not be null or empty. For a unit
// normal, 0.8 allows slopes up to about 37 degrees.
bool Walkable(const McAutoRefPtr<GcPolyList>& hits)
{
    return hits->mFirst->mPoly.mNormal.mY >= 0.8f;
}

// May be null, so callers test it or go through HeroSwimming and HeroIsVyra, which answer false
// without a hero.
GcRuk* Hero()
{
    return GcGame::sRuk;
}
bool HeroSwimming()
{
    return Hero() && Hero()->IsSwimming();
}
bool HeroIsVyra()
{
    return Hero() && Hero()->mCharacterID == kVyra;
}

// One hero swims as a sphere: its collision box turns on its side (height and depth trade
// places) while it plays a swimming move, and back once it plays none.
void SwitchSwimSphere()
{
    GcRuk* hero = Hero();
    // HeroIsVyra is also the null test for hero, so it has to stand before the dereference.
    if (!HeroIsVyra() || !hero->mCollisionPhysics)
        return;
    const bool swimming = hero->IsPlayingAnim(kSwimSlot) || hero->IsPlayingAnim(kDiveSlot) ||
                          hero->IsPlayingAnim(kSwimStrokeSlot);
    // The shape is swapped at a change of state alone; the static flag remembers which one is in
    // place between passes.
    if (swimming == GcMotionSystem::sSwimSphereActive)
        return;
    McPoint3d a(0.0f, 0.0f, 0.0f), b(0.0f, 0.0f, 0.0f);
    hero->GetCollisionPts(a, b);
    if (swimming) {
        std::swap(a.mY, a.mZ);
        std::swap(b.mY, b.mZ);
    }
    hero->mCollisionPhysics->ChangeMainSystem(swimming ? kCreateSphere : kCreateCylinder, &a, &b);
    if (GcTargetObject* target = GcCandidateTargetsArray::GetRukTarget())
        target->SetTargetCollisionCenter();
    GcMotionSystem::sSwimSphereActive = swimming;
}

// A level water surface whose texture does not flow (the area's water without a model counts
// as still).
bool IsStillWater(const GcPoly& surface)
{
    GcArea* water = GcTransDirector::FindWaterArea();
    // 0.95 lets the surface tilt by about 18 degrees. Without a water area the answer is no.
    if (surface.mNormal.mY <= 0.95f || !water)
        return false;
    // The flow starts at zero, so a surface for which the call writes no flow counts as still.
    float transparency = 1.0f, u = 0.0f, v = 0.0f;
    water->GetSpecialTexture(MtInt16(surface.mMaterialID), &transparency, &u, &v);
    return std::fabs(u) < 0.01f && std::fabs(v) < 0.01f;
}

} // namespace

// Outlives a single set-up: SetupMoveable passes it to SetUnderWater when the main character is
// set up again.
bool GcMotionSystem::sRukSwimming = false;
// Misses in a row counted by HellCheck; one hit sets it back to zero.
MtInt16 GcMotionSystem::sHellMisses = 0;

// Sets the identity alone. SetupMoveable gives the working values and the kActive bit, without
// which Process and PostProcess leave out the main movement.
GcMotionSystem::GcMotionSystem(McIdentifier objID, _GeActorType actorType)
    : mObjID(objID), mActorType(actorType)
{
}

GcMotionSystem::~GcMotionSystem() = default;

bool GcMotionSystem::IsMainCharacter() const
{
    return mObjID == GcGame::MainCharacterID();
}

// The event number goes first, followed by up to six values. With no script machine the event is
// dropped silently.
void GcMotionSystem::RaiseEvent(MtUInt8 event, McOSIVariant a1, McOSIVariant a2, McOSIVariant a3,
                                McOSIVariant a4, McOSIVariant a5, McOSIVariant a6)
{
    if (GcGame::sVM)
        GcGame::sVM->Call("OnEvent", CreateVariant(event), a1, a2, a3, a4, a5, a6);
}

// Does nothing for an actor that has no character move interpreter.
void GcMotionSystem::ForceAnim(MtULong slot)
{
    if (GcCharacterMoveInterpreter* mover = CharMoveInterpreter())
        mover->ForceAnim(slot);
}

// Can be called again on a living actor. It clears mMS_Flags at once, which is why the falling bit
// is read first, while mMS2_Flags keeps its bits.
void GcMotionSystem::SetupMoveable(float radius, float friction, bool fall, bool roll, bool slide,
                                   float timerLength)
{
    const bool wasFalling = mMS_Flags & kFalling;
    mMS_Flags = 0;
    const bool character = mActorType == PHYSICS_CHARACTER;
    if (character) {
        // Both start equal. When something raises mGroundOffset, WorldDoubleCheck lowers it step
        // by step until it meets mGroundReset again.
        mGroundReset = mGroundOffset = mObjID == kKrel ? 6.0f : 0.15f;
        mSlopeThreshold = 0.75f;
        mSlopeRaisePos = 1.2f;
        mMS_Flags |= kFallReset;
        mRukHeight = 4.0f;
        mSwimVelocity = 0.2f;
        mWaterTimerLength = 10.0;
        mIdleTimer = 0.0;
        mLevitationGravity = 3.0f;
        mLevitationMaxVel = 5.0f;
        mWaterLevel = -5000.0f;
        // A character set up again rolls afresh, not on the memory of its last roll.
        mLastRollVector = kZeroVector;
        mRollStuckValue = -1.8f;
    } else {
        mGroundOffset = -1.0f;
    }
    mLocalGravity = character ? 60.8f : 9.8f;
    // A character is thinner than the radius it is given: 2.0 becomes 1.6. An object keeps the
    // full value.
    mRadius = character ? radius * 0.8f : radius;
    mRollRadius = mRadius;
    SetMoveableFlags(fall, roll, slide, true);
    // A set-up that ends a fall ends its speed too: with the fall step gone nothing would meet
    // the ground or slow the actor, which would drift on at that speed for good (and, moving,
    // could not be pushed).
    if (wasFalling && !fall)
        SetVelocity(0.0f, 0.0f, 0.0f);
    mMS_Flags |= kMayGrabLedges;
    pushParams = {0.1f, 0.1f, 1.1f};
    mFriction = friction;
    mTime = 0.0f;
    mExternalMovement = kZeroPoint3d;
    mResetLoc = kZeroPoint3d;
    mAnimationScalar = 1.0f;
    mConstantVelMovedChar = false;
    // A length of 0.1 or less, zero included, means the default of 30.
    mTimerLength = timerLength > 0.1f ? double(timerLength) : 30.0;
    mProjectileOffset = {3.4f, 1.5f, 3.4f};
    mProjBoneOffset = kNoIdentifier;
    mTargetRuk = false;
    mMS_Flags |= kActive;
    if (IsMainCharacter())
        SetUnderWater(sRukSwimming);
    // Registered once; later set-ups find the handler and skip this until CleanUp has dropped it.
    if (!mEventHandler) {
        mEventHandler = new GcMotionCollisionEventHandler;
        GcEventManager::RegisterHandler(mEventHandler, kCollisionEventType, GcGame::MainCharacterID());
    }
}

// Clearing the pointer also lets a later SetupMoveable register a new handler.
void GcMotionSystem::CleanUp()
{
    // Every registration goes, under whichever main character it was made.
    if (mEventHandler)
        GcEventManager::RemoveHandler(mEventHandler);
    mEventHandler = nullptr;
}

// Roll and fall each switch a permission bit together with the bit for the state itself, so
// allowing a fall also starts it.
void GcMotionSystem::SetMoveableFlags(bool fall, bool roll, bool slide, bool bounce)
{
    const auto set = [this](MtULong bits, bool on) { mMS_Flags = on ? mMS_Flags | bits : mMS_Flags & ~bits; };
    set(kMayRoll | kRolling, roll);
    set(kMayFall | kFalling, fall);
    // Has to follow the two calls above, which would clear these bits. A slide grants permissions
    // without starting anything: with fall and roll false, the actor may roll and fall but does
    // neither yet.
    if (slide)
        mMS_Flags |= kMayRoll | kKeepOrientation | kMayFall;
    else
        mMS_Flags &= ~kKeepOrientation;
    set(kBounce, bounce);
}

// Looks the interpreter up on first use and keeps it. A failed lookup is not remembered, so an
// owner that appears later is still found; until then callers get null.
GcCharacterMoveInterpreter* GcMotionSystem::CharMoveInterpreter()
{
    if (mActorType != PHYSICS_CHARACTER)
        return nullptr;
    if (!mCharMoveInterpreter)
        if (auto* owner = dynamic_cast<GcCharacter*>(GcModelDirector::Get(mObjID)))
            mCharMoveInterpreter = owner->mMoveInterpreter;
    return mCharMoveInterpreter;
}

McVector GcMotionSystem::GetMoveIntVelocity()
{
    GcCharacterMoveInterpreter* mover = CharMoveInterpreter();
    GcObjectMoveInterpreter* object = ObjMoveInterpreter();
    if (!mover && !object)
        return kZeroVector;
    // The animation scalar leaves the vertical part alone, because ProcessPhysics reads that part
    // as the sign of a jump move. With the head under water, (10, 6, 0) at scalar 1 becomes (1.75,
    // 1.2, 0), which is still above the 0.1 that starts a jump.
    McVector v = mover ? mover->GetMotionSystemVelocity() : object->GetMotionSystemVelocity();
    v.mX *= mAnimationScalar;
    v.mZ *= mAnimationScalar;
    if (mMS2_Flags & kHeadUnderWater) {
        if (HeroIsVyra())
            v.mX = v.mZ = 0.0f;
        else
            v = {v.mX * 0.175f, v.mY * 0.2f, v.mZ * 0.175f};
    }
    return v;
}

// The result is a distance for this pass, not a speed: ProcessKeyMovements adds it to a position,
// and Jump divides it by the step. Friction scales it for objects but not for characters.
McVector GcMotionSystem::GetMoveIntKeyMovement()
{
    GcCharacterMoveInterpreter* mover = CharMoveInterpreter();
    GcObjectMoveInterpreter* object = ObjMoveInterpreter();
    if (!mover && !object)
        return kZeroVector;
    McVector m = mover ? Direction(mover->GetMotionSystemPosition())
                       : Direction(object->GetMotionSystemPosition()) * mFriction;
    if ((mMS2_Flags & kHeadUnderWater) && !HeroIsVyra())
        m = m * 0.35f;
    return m * mAnimationScalar;
}

McPoint3d GcMotionSystem::GetMoveIntPosition()
{
    GcMoveInterpreter* mover = MoveInterpreter();
    return mover ? mover->mPosition : kZeroPoint3d;
}

// The interpreter holds radians and this class works in degrees, so 1.5708 comes back as about 90.
float GcMotionSystem::GetMoveIntOrientation()
{
    GcMoveInterpreter* mover = MoveInterpreter();
    return mover ? 57.29578f * mover->mEulerAngles.mY : 0.0f;
}

void GcMotionSystem::SetMoveIntPosition(const McPoint3d& position, const McPoint3d& orientationDegrees)
{
    GcMoveInterpreter* mover = MoveInterpreter();
    if (!mover)
        return;
    mover->SetPosition(position, false);
    // Three zero angles mean that the interpreter keeps its present orientation. This is why the
    // ledge code sets mOrientation.mY to zero when an actor lets go: with the other angles zero,
    // UpdateLocation no longer forces a heading.
    if (orientationDegrees.mX != 0.0f || orientationDegrees.mY != 0.0f || orientationDegrees.mZ != 0.0f)
        mover->SetOrientation(orientationDegrees);
}

void GcMotionSystem::UpdateLocation()
{
    // The slide bit lets an actor that is not active, but was moved by a slide, be written back
    // too.
    if (mMS_Flags & (kActive | kMovedBySlide))
        SetMoveIntPosition(mNewLoc, mOrientation);
}

bool GcMotionSystem::Process(double time, double dt)
{
    mTime = float(time);
    // Cleared before anything accelerates. Accelerate and the steering in the air fill it during
    // this half, and ProcessPhysics uses it in the other.
    mSteadyGain = kZeroVector;
    bool result = false;
    if (mMS_Flags & kActive) {
        // A long frame counts as at most a tenth of a second, which limits how far one pass can
        // throw the actor: 0.25 becomes 0.1.
        dt = std::min(dt, 0.1);
        CheckObjectDuration();
        UpdateObjectLocation(dt);
        // Surfing takes its whole movement from SurfMode, so constant speed, keys and gravity stay
        // out of it.
        if (!(mMS2_Flags & kSurfing)) {
            ProcessConstantForwardVelocity(dt);
            ProcessKeyMovements(dt);
        }
        ProcessExternalMovements();
        if (mMS2_Flags & kSurfing)
            SurfMode(time, dt);
        else if (mMS_Flags & kFalling)
            ProcessGravity(dt);
        if (mMS2_Flags & kBullRun)
            ProcessBullRun(time, dt);
        result = true;
    }
    if (mMS_Flags & kSlideRunning)
        ProcessSlideTimer(dt);
    if (IsMainCharacter()) {
        // Long idle: after 30 s of idling the hero fidgets, one of two ways.
        GcRuk* hero = Hero();
        const bool cameraWaits = GcGame::sCamera && GcGame::sCamera->GetCameraAIMode() == 14;
        if (hero && hero->IsIdling() && !cameraWaits) {
            mIdleTimer += dt;
            if (mIdleTimer > 30.0) {
                // A remainder can be negative, hence the absolute value below; 0 to 50 picks the
                // first move and 51 to 100 the other.
                const MtLong r = MrRandom(McIdentifier(0)) % 101;
                ForceAnim(std::abs(r) <= 50 ? kLongIdleSlot : kLongIdleOtherSlot);
                mIdleTimer = 0.0;
            }
        } else {
            mIdleTimer = 0.0;
        }
    }
    return result;
}

void GcMotionSystem::ProcessBullRun(double, double dt)
{
    GcCharacterMoveInterpreter* mover = CharMoveInterpreter();
    const McVector f = mover ? mover->GetForwardVector() : kZeroVector;
    // Taken before mNewLoc moves, and 2 above it, so the ray slopes down from the old place to the
    // new one and meets ground that rises between them.
    const McPoint3d start(mNewLoc.mX, mNewLoc.mY + 2.0f, mNewLoc.mZ);
    mNewLoc.mX = float(mNewLoc.mX + double(f.mX * mBullSpeed) * dt);
    mNewLoc.mZ = float(mNewLoc.mZ + double(f.mZ * mBullSpeed) * dt);
    // The camera turns slowly after a charging actor in the air, briskly on the ground.
    if (GcGame::sCamera)
        GcGame::sCamera->SetMouseTurnLimit(true, (mMS_Flags & kJumping) ? 40.0f : 200.0f);
    const GtRayResult ground = GcOctreeDirector::CastRay(start, mNewLoc);
    // Ground is stepped onto if it lies less than 1 above the new height. At height 10 with an
    // offset of 0.15, a hit at 10.4 puts the actor at 10.55, while a hit at 11.5 leaves the
    // location as it is.
    if (ground.mPolys && mNewLoc.mY + 1.0f > ground.mHit.mY)
        mNewLoc = McPoint3d(ground.mHit.mX, ground.mHit.mY + mGroundOffset, ground.mHit.mZ);
}

bool GcMotionSystem::CheckObjectDuration()
{
    if (!(mMS_Flags & kTimeBaseApplied)) {
        mMS_Flags |= kTimeBaseApplied;
        // Until the first pass mStopTime is a duration; adding the clock once makes it a point in
        // time. The flag keeps it from being added again.
        mStopTime += mTime;
        // A reset place that was already chosen is kept; the origin stands for none chosen.
        if (MrNearEqual(mResetLoc, kZeroPoint3d, 0.00001f))
            mResetLoc = GetMoveIntPosition();
    }
    if (!(mMS_Flags & kHasLifetime) || !(mTime > mStopTime))
        return true;
    mMS_Flags &= ~(kRolling | kFalling);
    mObjLoc = mNewLoc = kZeroPoint3d;
    SetVelocity(0.0f, 0.0f, 0.0f);
    SetRollAngle(0.0f, 0.0f, 0.0f);
    GcAreaDirector::Hide(mObjID, GcAreaDirector::sCurAreaID);
    return false;
}

// Slides the actor by (x, y, z) in its own axes over the given time, then back, one leg per
// repeat. Zero counts as one leg, a negative number runs for ever, and delay is a rest between
// legs. Even counts end at the start point and odd counts at the far end.
void GcMotionSystem::SetSlideTimer(float x, float y, float z, double time, MtInt8 repeat, double delay)
{
    if (!(time > 0.0) || !std::isfinite(time)) {
        __MrDebugMessageRelease("Slide of %s refused: its time %g is not a positive number",
                                MrAsString(mObjID).c_str(), time);
        return;
    }
    const float t = float(time);
    // Stored per second, so the steps of a leg follow the frame time: 6 units in 2 seconds become
    // 3 a second.
    mSlidePerSec = {x / t, y / t, z / t};
    mSlideFlags = 0;
    if (repeat == 0) {
        repeat = 1;
        mSlideFlags |= kOddLegs;
    } else if (repeat < 0) {
        repeat = -2;
    } else if (repeat % 2) {
        mSlideFlags |= kOddLegs;
    }
    mMS_Flags |= kSlideRunning;
    mSlideTimer = (mMS_Flags & kTimeBaseApplied) ? mTime + time : time;
    mSlideTime = time;
    mSlideRepeat = repeat;
    mSlideDelay = delay;
    // Legs back end on this point, so what rounding adds on the way does not pile up over many
    // repeats.
    mResetLoc = mNewLoc;
    mMS_Flags &= ~(kMayRoll | kKeepOrientation | kMayFall);
}

// Moves along the actor's own axes and leaves the new forward direction in mForwardVector. The
// height is the caller's job.
void GcMotionSystem::SlideLocalCoord(float x, float z)
{
    const float heading = GetMoveIntOrientation() * 0.017453292f;
    McMatrix turn;
    turn.MakeIdentity();
    turn.MakeRotation(McPoint3d(0.0f, heading, 0.0f));
    mForwardVector = kZAxis;
    MrVectorXMatrix(mForwardVector, turn);
    if (std::fabs(z) > 1e-5f) {
        mNewLoc.mX += mForwardVector.mX * z;
        mNewLoc.mZ += mForwardVector.mZ * z;
    }
    if (std::fabs(x) > 1e-5f) {
        // The sideways axis is forward turned by a right angle. Facing (0, 0, 1), x moves along
        // +X; facing (1, 0, 0), an x of 2 lowers mZ by 2.
        mNewLoc.mX += mForwardVector.mZ * x;
        mNewLoc.mZ -= mForwardVector.mX * x;
    }
    mMS_Flags |= kMovedBySlide;
}

void GcMotionSystem::ProcessSlideTimer(double dt)
{
    if (!(mMS_Flags & kTimeBaseApplied)) {
        mMS_Flags |= kTimeBaseApplied;
        mSlideTimer += mTime;
    }
    if (!(mSlideFlags & kSlidePause)) {
        SlideLocalCoord(float(mSlidePerSec.mX * dt), float(mSlidePerSec.mZ * dt));
        mNewLoc.mY = float(mNewLoc.mY + mSlidePerSec.mY * dt);
    }
    if (!(mTime > mSlideTimer))
        return;
    if (mSlideFlags & kSlidePause) {
        mSlideFlags &= ~kSlidePause;
    } else {
        // The test below compares the kOddLegs bit with a remainder, so that bit has to keep the
        // value 1. For 2 legs the count goes 1, 0 and matches at 0; for 3 it goes 2, 1, 0 and
        // matches at 1. An endless slide goes from -2 to -3 and -4, matches, and returns to -2, so
        // it does not reach zero or run out of range.
        --mSlideRepeat;
        // A leg back ends exactly on the start point.
        if ((mSlideFlags & kOddLegs) == mSlideRepeat % 2) {
            mNewLoc = mResetLoc;
            if (mSlideRepeat < 0)
                mSlideRepeat = -2;
        }
        if (mSlideRepeat == 0) {
            mMS_Flags &= ~kSlideRunning;
            RaiseEvent(kSlideEnded, CreateVariant(mObjID.mIdentifier));
            return;
        }
        // The direction is not turned yet; that waits until the rest has run out and control
        // passes to the end of the method.
        if (mSlideDelay > 0.0) {
            mSlideFlags |= kSlidePause;
            mSlideTimer = mTime + mSlideDelay;
            return;
        }
    }
    // Reached after a leg without a rest, or when a rest ends: the next leg runs the other way.
    mSlideTimer = mTime + mSlideTime;
    mSlidePerSec = mSlidePerSec * -1.0f;
}

void GcMotionSystem::SetConstantForwardVelocity(float speed)
{
    const bool on = std::fabs(speed) > 0.00001f;
    mKForwardVelocity = on ? speed : 0.0f;
    mMS_Flags = on ? mMS_Flags | kConstantForward : mMS_Flags & ~kConstantForward;
}

// Returns false and leaves the output untouched when no constant speed is set.
bool GcMotionSystem::GetConstantForwardMovement(McPoint3d* movement) const
{
    if (!(mMS_Flags & kConstantForward))
        return false;
    *movement = mConstantForwardMovement;
    return true;
}

void GcMotionSystem::ProcessConstantForwardVelocity(double step)
{
    if (!(mMS_Flags & (kConstantForward | kInWater)) || mActorType != PHYSICS_CHARACTER)
        return;
    mConstantVelMovedChar = false;
    if (mMS_Flags & kInWater) {
        McPoint3d target = mNewLoc;
        SwimForward(target, step);
        // mConstantVelMovedChar was cleared above, so the swim target counts if SwimForward set
        // the flag and nothing lies between.
        if (!GcOctreeDirector::CastRay(mNewLoc, target).mPolys && mConstantVelMovedChar)
            mNewLoc = target;
        return;
    }
    GcCharacterMoveInterpreter* mover = CharMoveInterpreter();
    const McVector f = mover ? mover->GetForwardVector() : kZeroVector;
    // mKForwardVelocity is the distance of one pass. The target below uses it as it is, and then
    // it is turned into a rate: 0.2 in a step of 0.04 is 5 a second.
    mConstantForwardMovement.mX = f.mX * mKForwardVelocity;
    mConstantForwardMovement.mZ = f.mZ * mKForwardVelocity;
    const McPoint3d target(mNewLoc.mX + mConstantForwardMovement.mX, mNewLoc.mY,
                           mNewLoc.mZ + mConstantForwardMovement.mZ);
    // A pass of no time keeps last pass's rate rather than dividing by zero.
    if (step > 0.0) {
        mConstantForwardMovement.mX = float(mConstantForwardMovement.mX / step);
        mConstantForwardMovement.mZ = float(mConstantForwardMovement.mZ / step);
    }
    mConstantVelMovedChar = true;
    if (!GcOctreeDirector::CastRay(mNewLoc, target).mPolys)
        mNewLoc = target;
}

// Starts the pass from the interpreter's position, which other code may have changed. The old
// height has to be saved before mObjLoc is overwritten.
void GcMotionSystem::UpdateObjectLocation(double dt)
{
    const float oldHeight = mObjLoc.mY;
    mVelocity = mNewVelocity;
    mObjLoc = GetMoveIntPosition();
    // mNewLoc still holds the end of the last pass here. A gap of more than 10 units means that
    // the actor was placed elsewhere, so its speed and its hold on a ledge no longer apply.
    if (SquaredLength(mNewLoc - mObjLoc) > 100.0f) {
        mVelocity = mNewVelocity = kZeroVector;
        mMS_Flags &= ~(kHangingAtCliff | kPullingUp);
        mOrientation.mY = 0.0f;
    }
    // A fall faster than 10 a second that moved less than 0.01 in a tuned step was stopped.
    const float stopped = float(0.01 * (dt / kTunedStep));
    if (mVelocity.mY < -10.0f &&
        (std::fabs(oldHeight) <= 1e-5f || std::fabs(mObjLoc.mY - oldHeight) < stopped))
        mNewVelocity.mY = mVelocity.mY = 0.0f;
    mNewLoc = mObjLoc;
}

// The keys act in one of three ways: in water they add to the velocity, in the air they steer it,
// and on the ground they move mNewLoc directly if CheckMovement agrees. Hanging on a ledge ignores
// them.
void GcMotionSystem::ProcessKeyMovements(double step)
{
    if (mMS_Flags & kHangingAtCliff)
        return;
    mKeyMovement = GetMoveIntKeyMovement();
    // A reference, so halving it in water or bending it on steep ground also changes the
    // mKeyMovement that Jump reads later in the pass.
    McVector& k = mKeyMovement;
    McPoint3d target = mNewLoc;
    if (k.mX == 0.0f && k.mZ == 0.0f)
        mRunTimer = 0.0;
    if (k.mX == 0.0f && k.mY == 0.0f && k.mZ == 0.0f) {
        mKeyPressMovedChar = false;
        if (IsMainCharacter() && Hero() && Hero()->IsPushing())
            ForceAnim(kIdleSlot);
        mMS_Flags &= ~(kWalkingByKeys | kRunningByKeys);
        return;
    }
    mKeyPressMovedChar = true;
    if (mMS_Flags & kInWater) {
        // Ground within one radius below lets the swimmer also walk, at half the keys' distance.
        // Without it, clearing mKeyPressMovedChar ends the method after the velocity has changed.
        const bool ground =
            bool(GcOctreeDirector::CastRay(mNewLoc, mNewLoc - McPoint3d(0.0f, mRollRadius, 0.0f)).mPolys);
        mNewVelocity.mX += 3.0f * k.mX;
        mNewVelocity.mZ += 3.0f * k.mZ;
        if (ground)
            k = k * 0.5f;
        else
            mKeyPressMovedChar = false;
        // 144 is 12 squared, so a velocity of (15, 0, 0) is cut to (12, 0, 0).
        if (MrDotProduct(mNewVelocity, mNewVelocity) > 144.0f)
            mNewVelocity = Normalized(mNewVelocity) * 12.0f;
    }
    if ((mMS_Flags & kJumping) && mKeyPressMovedChar) {
        // In the air the keys steer the velocity.
        McVector v = mNewVelocity;
        const McVector keys = Normalized(k);
        // A levitating actor is moved directly and its velocity is merely capped further down, at
        // 40 horizontally.
        if (mMS2_Flags & kLevitating) {
            target.mX += 0.8f * k.mX;
            target.mZ += 0.8f * k.mZ;
            if (CheckMovement(target))
                mNewLoc = target;
        } else {
            // Compares the keys with the whole velocity, its vertical part included. Steering
            // along the flight is weak while rising (5), grows with a slow fall (9 at -4) and is
            // 20 from -10 down. Steering against it brakes with 30, and anything between gets 20.
            // Falling at (3, -9, 0) with keys along +X gives 0.32 and so 20.
            const float d = MrDotProduct(Normalized(mNewVelocity), keys);
            float a = 20.0f;
            if (d > 0.6f)
                a = mNewVelocity.mY >= 0.0f    ? 5.0f
                    : mNewVelocity.mY > -10.0f ? 5.0f - mNewVelocity.mY
                                               : 20.0f;
            else if (d < -0.4f)
                a = 30.0f;
            v.mX = float(v.mX + double(keys.mX * a) * step);
            v.mZ = float(v.mZ + double(keys.mZ * a) * step);
        }
        v.mY = 0.0f;
        const McVector w{mNewVelocity.mX, 0.0f, mNewVelocity.mZ};
        const float length = Length(v);
        if (mMS2_Flags & kLevitating) {
            if (length > 40.0f)
                v = Normalized(v) * 40.0f;
        } else {
            // Steering cannot push the flight beyond the keys' own speed: with a key speed of 10,
            // a push from 9 to 12 ends at 10. A push that slows the flight is left alone.
            const float keySpeed = float(Length(k) / step);
            if (length > Length(w) && length > keySpeed)
                v = Normalized(v) * keySpeed;
            // The change after the cap, so ProcessPhysics corrects its path for what the velocity
            // really gained.
            mSteadyGain.mX = v.mX - w.mX;
            mSteadyGain.mZ = v.mZ - w.mZ;
        }
        mNewVelocity.mX = v.mX;
        mNewVelocity.mZ = v.mZ;
        return;
    }
    if (mMS_Flags & kJumping)
        return;
    if (!mKeyPressMovedChar)
        return;
    // Set before ProcessGravity runs in this pass, so an object moved over an edge starts to drop
    // at once.
    if (mActorType == PHYSICS_OBJECT && (mMS_Flags & kMayFall))
        mMS_Flags |= kFalling;
    // The movement is bent along the slope and may not lead upwards, so the keys cannot carry the
    // actor up steep ground.
    if (mMS2_Flags & kSteepGround) {
        AdjustVectorForCollide(k, mStandNormal);
        k.mY = std::min(k.mY, 0.0f);
    }
    if (IsMainCharacter()) {
        GcCharacterMoveInterpreter* mover = CharMoveInterpreter();
        const McVector forward = mover ? mover->GetForwardVector() : kZAxis;
        // The timer grows while the actor moves within about 45 degrees of where it faces; any
        // other direction counts as a full run at once. Jump scales the take-off speed by it.
        if (MrDotProduct(forward, Normalized(k)) > 0.7f)
            mRunTimer += step;
        else
            mRunTimer = kRunRamp;
    }
    // The take-off pass of a jump move runs on the ground for a tuned step, whatever this step:
    // the flight goes on from there, so a walking jump is as long at any frame rate.
    const float tuned = step > 0.0 ? float(kTunedStep / step) : 1.0f;
    const GcCharacterMoveInterpreter* jumper = CharMoveInterpreter();
    // The same limit of 0.1 decides in ProcessPhysics whether Jump is called.
    const bool takeOff = jumper && std::fabs(jumper->mMSVelocity.mY) > 0.1f;
    target = target + Point(takeOff ? k * tuned : k);
    // Fast by the keys' movement in a tuned step: 75 a second and more.
    const bool fast = (std::fabs(k.mX) + std::fabs(k.mZ)) * tuned >= 0.5f;
    mMS_Flags = (mMS_Flags & ~(kWalkingByKeys | kRunningByKeys)) | (fast ? kRunningByKeys : kWalkingByKeys);
    if (CheckMovement(target))
        mNewLoc = target;
}

bool GcMotionSystem::CheckMovement(const McPoint3d& target)
{
    // A step longer than the radius (a moving crate's shove) is probed all the way to its target:
    // a probe of one radius would let it pass a thin wall that stands beyond the radius.
    const McVector step = Direction(target - mNewLoc);
    const McVector ahead = Normalized(step) * std::max(mRollRadius, Length(step));
    const McPoint3d knee(0.0f, 0.75f, 0.0f);
    const McPoint3d start = mNewLoc + knee;
    const McPoint3d end = mNewLoc + Point(ahead) + knee;
    // A hit ahead allows the step if it lies beyond the target and the surface is walkable. The
    // ray runs 0.75 above the feet, so lower edges do not stop the actor.
    if (const GtRayResult wall = GcOctreeDirector::CastRay(start, end); wall.mPolys)
        return SquaredLength(wall.mHit - mNewLoc) > SquaredLength(target - mNewLoc) && Walkable(wall.mPolys);
    // The second ray runs from the far end of the first to the target's height and looks for a
    // slope too steep to stand on. Finding nothing is fine: the actor may walk off an edge.
    const McPoint3d bottom(end.mX, target.mY, end.mZ);
    const McAutoRefPtr<GcPolyList> ground = GcOctreeDirector::CastRay(end, bottom).mPolys;
    return !ground || Walkable(ground);
}

bool GcMotionSystem::OldNewPosCheck(McVector* normal, MtInt16* material)
{
    // Set before the ray is cast, because the last test below has to see a surface passed from
    // behind.
    GcOctreeDirector::sCheckBackFace = true;
    const McAutoRefPtr<GcPolyList> crossed = GcOctreeDirector::CastRay(mObjLoc, mNewLoc).mPolys;
    if (!crossed)
        return false;
    const McVector move = Direction(mNewLoc - mObjLoc);
    // A move of more than 20 units is not treated as a crossing, so WorldDoubleCheck does not pull
    // the actor back from it.
    if (MrDotProduct(move, move) > 400.0f)
        return false;
    // Passing the farthest surface from its back to its front leaves the actor in the open.
    if (MrDotProduct(crossed->mLast->mPoly.mNormal, move) > 0.0f)
        return false;
    const GcPoly& first = crossed->mFirst->mPoly;
    // Both outputs may be null and are written when a crossing is reported; they describe the
    // first surface, not the last.
    if (normal)
        *normal = first.mNormal;
    if (material)
        *material = MtInt16(MtUInt16(first.mMaterialID));
    return true;
}

void GcMotionSystem::WorldDoubleCheck()
{
    McVector n;
    MtInt16 material = 0;
    if (OldNewPosCheck(&n, &material)) {
        // The whole move is undone, and what follows changes the velocity so that the next pass
        // does not repeat it.
        mNewLoc = mObjLoc;
        if (mActorType == PHYSICS_CHARACTER) {
            AdjustVectorForCollide(mNewVelocity, n);
            return;
        }
        // How squarely the object hits, from 0 for grazing to 1 for head on. Without kBounce, only
        // glancing hits between 0.01 and 0.6 bounce.
        const float h = std::fabs(MrDotProduct(Normalized(mNewVelocity), n));
        if (!(mMS_Flags & kBounce) && !(h < 0.6f && h > 0.01f))
            return;
        float s = Length(mNewVelocity);
        RaiseEvent(kBounceReported, CreateVariant(mObjID.mIdentifier), CreateVariant(mNewVelocity.mY),
                   CreateVariant(mNewLoc.mX), CreateVariant(mNewLoc.mY), CreateVariant(mNewLoc.mZ),
                   CreateVariant(material));
        s *= mBounceFactor;
        // Square hits lose more speed. At speed 10 and a bounce factor of 0.5, a head-on hit keeps
        // 10 * 0.5 * 0.6 = 3.
        if (h > 0.7f)
            s *= 1.6f - h;
        const McVector u = Normalized(mNewVelocity);
        // Mirrors the direction at the surface: (0, -1, 0) on a floor with normal (0, 1, 0) gives
        // -2 here and leaves as (0, 1, 0).
        const float twice = 2.0f * MrDotProduct(n, u);
        mNewVelocity = McVector(u.mX - twice * n.mX, u.mY - twice * n.mY, u.mZ - twice * n.mZ) * s;
        // Lets an object that is still falling reach the roll in ProcessPhysics.
        mMS_Flags |= kBounced;
    } else if (mActorType == PHYSICS_CHARACTER && mGroundOffset > mGroundReset &&
               mTime - mGroundTimer > 0.1) {
        // Sinks by 0.05 a pass, from 0.35 to 0.30 and so on, and is held at mGroundReset so that
        // it does not fall below it.
        mGroundOffset -= 0.05f;
        if (mGroundOffset <= mGroundReset) {
            mGroundOffset = mGroundReset;
            mGroundTimer = 0.0;
        }
    }
}

// For a vector heading into a surface with unit normal n, this removes the part that points into
// it, so the actor slides along. Take v = (3, -4, 0) and n = (0, 1, 0): s is 0.8, k is 0.36 and ow
// is (-2.4, -1.8, 0), which gives (3, 0, 0).
void GcMotionSystem::AdjustVectorForCollide(McVector& v, const McVector& n)
{
    const McVector o = v;
    const float length = Length(o);
    const McVector u = length > kNoDirection ? o * (1.0f / length) : kZAxis;
    const float s = std::fabs(MrDotProduct(u, n));
    const float k = 1.0f - s * s;
    McVector w, ow;
    MrCrossProduct(u, n, w);
    MrCrossProduct(o, w, ow);
    v = {k * o.mX - s * ow.mX, k * o.mY - s * ow.mY, k * o.mZ - s * ow.mZ};
}

// Acts once the fall has lasted mHellTime. The third miss in a row kills the hero, so a single ray
// that slips past the ground does not.
void GcMotionSystem::HellCheck()
{
    if (!(mFallTimer >= mHellTime) || (mMS2_Flags & (kLevitating | kLeaptOut)))
        return;
    if (GcOctreeDirector::CastRay(mNewLoc, mNewLoc - McPoint3d(0.0f, 2000.0f, 0.0f)).mPolys) {
        sHellMisses = 0;
    } else if (++sHellMisses > 2) {
        KillHero(McIdentifier(MrFourCC("hell")));
    }
}

void GcMotionSystem::ProcessExternalMovements()
{
    // A push is dropped while the actor rises. It is cleared either way, so it is not saved up for
    // the landing and has to be given again in each pass.
    if (mNewVelocity.mY <= 0.0f)
        mNewLoc = mNewLoc + mExternalMovement;
    mExternalMovement = kZeroPoint3d;
}

// Picks one vertical acceleration for the pass. The order matters: a ledge comes before water,
// water before levitation, and plain gravity is what remains. An actor that leapt out of the water
// skips the water branch.
void GcMotionSystem::ProcessGravity(double dt)
{
    McVector& v = mNewVelocity;
    if (!(mMS_Flags & kFalling))
        return;
    if (mMS_Flags & kHangingAtCliff) {
        if (IsMainCharacter() && Hero() && Hero()->IsFalling()) {
            // Let go of the ledge: one step back from the wall.
            mMS_Flags &= ~(kHangingAtCliff | kPullingUp);
            mOrientation.mY = 0.0f;
            GcCharacterMoveInterpreter* mover = CharMoveInterpreter();
            const McVector f = mover ? mover->GetForwardVector() : kZeroVector;
            mNewLoc.mX -= f.mX;
            mNewLoc.mZ -= f.mZ;
            v.mX -= 3.0f * f.mX;
            v.mZ -= 3.0f * f.mZ;
        }
        return;
    }
    if (((mMS_Flags & kInWater) || (mMS2_Flags & kHeadUnderWater)) && !(mMS2_Flags & kLeaptOut)) {
        // At the surface nothing pulls the actor up or down; this state ends when the hero stops
        // swimming.
        if (mMS2_Flags & kAtSurface) {
            if (!HeroSwimming()) {
                mMS2_Flags &= ~(kFeetUnderWater | kAtSurface | kHeadUnderWater);
                RaiseEvent(kUnderWater, CreateVariant(false));
            }
        } else if (HeroSwimming()) {
            Accelerate(-0.2, dt);
        } else if (HeroIsVyra()) {
            // Later in the pass ProcessPhysics turns this bit into kHeadUnderWater, unless a jump
            // move starts, which clears it.
            mMS2_Flags |= kSinking;
            Accelerate(-0.2, dt);
        } else {
            Accelerate(-3.5, dt);
        }
        return;
    }
    if (mMS2_Flags & kLevitating) {
        const float g = mLevitationGravity, m = mLevitationMaxVel;
        // In a vortex the actor is lifted until it reaches the limit. Elsewhere it sinks until it
        // reaches the same speed downwards, and a faster rise is cut to the limit and loses its
        // horizontal speed: with a limit of 5, a rise of 6 becomes (0, 5, 0).
        if (mMS2_Flags & kInVortex) {
            if (v.mY < m)
                Accelerate(double(g), dt);
        } else if (v.mY > m) {
            v = {0.0f, m, 0.0f};
        } else if (v.mY > -m) {
            Accelerate(-double(g), dt);
        }
        return;
    }
    Accelerate(-double(mLocalGravity), dt);
}

// Records the change that the float really took, since ProcessPhysics needs the gain that is
// contained in the velocity.
void GcMotionSystem::Accelerate(double acceleration, double dt)
{
    const float before = mNewVelocity.mY;
    mNewVelocity.mY = float(mNewVelocity.mY + acceleration * dt);
    mSteadyGain.mY += mNewVelocity.mY - before;
}

bool GcMotionSystem::PostProcess(double time, double dt)
{
    bool result = false;
    if (mMS_Flags & kActive)
        ProcessPhysics(time, dt);
    if ((mMS_Flags & kActive) && !(mMS_Flags & kHangingAtCliff)) {
        if (IsMainCharacter() && HeroSwimming())
            SwimCheckWallCloseness();
        else
            CheckWallCloseness();
        if (IsMainCharacter()) {
            // A stall longer than sixteen and a half tuned steps (the seventeenth stalled pass in
            // a row at that step) ends in the landing move.
            const McPoint3d d = mNewLoc - mObjLoc;
            // The speed limit allows for the gravity of one pass, because a blocked actor still
            // gains that much: 60.8 * 0.02 + 1 is about 2.2.
            const bool stalled = Hero() && Hero()->IsStalling() && SquaredLength(d) < 0.6f &&
                                 Length(mNewVelocity) < std::fabs(mLocalGravity) * dt + 1.0;
            mStalledSeconds = stalled ? mStalledSeconds + dt : 0.0;
            if (mStalledSeconds > kStallSeconds) {
                ForceAnim(kLandSlot);
                mStalledSeconds = 0.0;
            }
        }
        result = true;
        // Comes after the wall checks so that it tests the move as they leave it.
        WorldDoubleCheck();
        // Slower than the root of the tuned step over it (12.2 a second), whatever this step.
        if (SquaredLength(mNewLoc - mObjLoc) < dt * (dt / kTunedStep))
            mRunTimer = 0.0;
    }
    if (mNewLoc.mY < mDroppedToHellPos) {
        if (IsMainCharacter()) {
            if (Hero())
                Hero()->RukMustDie();
            RaiseEvent(kHeroFellOut);
            RaiseEvent(kHeroDied, CreateVariant(10000.0f), CreateVariant(MtULong(MrFourCC("hell"))));
        } else {
            RaiseEvent(kOtherFellOut, CreateVariant(mObjID.mIdentifier));
            // A character goes back to its reset place at rest. Anything else loses all its bits,
            // kActive among them, and is no longer moved.
            if (mMS_Flags & kFallReset) {
                mNewLoc = mResetLoc;
                mNewVelocity = kZeroVector;
            } else {
                mMS_Flags = 0;
            }
        }
    }
    // Runs in the pass of any actor but looks at the hero alone, and returns early when the shape
    // already fits.
    SwitchSwimSphere();
    if (IsMainCharacter()) {
        McPoint3d water(0.0f, 0.0f, 0.0f);
        const McAutoRefPtr<GcPolyList> crossed = CastWaterRay(&water);
        if (crossed && crossed->mFirst && IsStillWater(crossed->mFirst->mPoly) && Hero())
            Hero()->AddRipple(water, time, kZeroPoint3d);
    }
    return result;
}

void GcMotionSystem::ProcessPhysics(double time, double dt)
{
    mMS_Flags |= kMayFall;
    if (!(mMS_Flags & kHangingAtCliff)) {
        // The tuned step moves by the velocity after its accelerations: under a constant one that
        // is the exact path from a start half a step's gain slower. Any other step moves along
        // that same path, so a jump rises as high and lands as far at every frame rate.
        const double lag = (kTunedStep - dt) * 0.5;
        // Check with twice the tuned step T, start speed u and acceleration g. Two tuned steps
        // cover T(u + gT) + T(u + 2gT) = 2uT + 3gT². One double step has v = u + 2gT, a gain of
        // 2gT and a lag of -T/2, which gives 2uT + 4gT² - gT², the same distance. At the tuned
        // step the lag is zero.
        const McVector& v = mNewVelocity;
        const McVector& gain = mSteadyGain;
        mNewLoc = mNewLoc + McPoint3d(float(v.mX * dt + gain.mX * lag), float(v.mY * dt + gain.mY * lag),
                                      float(v.mZ * dt + gain.mZ * lag));
    }
    if (!(mMS2_Flags & kSurfing) && (mMS_Flags & kFalling)) {
        // The fall step decides whether the fall goes on. Once it ends, the roll angle is cleared
        // too.
        if (GcFallStep(*this).Run(dt)) {
            mMS_Flags |= kFalling;
        } else {
            mMS_Flags &= ~kFalling;
            mRollAngle = kZeroPoint3d;
        }
    }
    if (mMS_Flags & kHangingAtCliff)
        FollowHangingModel();
    // An actor that bounced in its fall, or no longer falls, rolls in the same pass.
    if (!(mMS2_Flags & kSurfing) && (mMS_Flags & kMayRoll) && (mMS_Flags & kRolling) &&
        ((mMS_Flags & kBounced) || !(mMS_Flags & kFalling))) {
        if (DoObjectRoll(dt))
            mMS_Flags |= kRolling;
        else
            mMS_Flags &= ~(kRolling | kFalling);
    }
    if ((mMS_Flags & kFalling) && (mMS_Flags & kInWater))
        DoCharacterSwim(time, dt);
    const McVector mv = GetMoveIntVelocity();
    // The interpreter signals a jump move by a vertical velocity in either direction. It is tested
    // before the sinking bit, so a jump wins over going under.
    if (std::fabs(mv.mY) > 0.1f) {
        Jump(mv, dt);
    } else if (mMS2_Flags & kSinking) {
        // The sinking hero reached the depth: swimming under water.
        mMS2_Flags = (mMS2_Flags & ~(kSinking | kFeetUnderWater | kAtSurface | kLeaptOut)) | kHeadUnderWater;
        mMS_Flags |= kBounce;
        ForceAnim(kSwimSlot);
        RaiseEvent(kUnderWater, CreateVariant(true));
        mSwimVelocity = 0.2f;
    }
    // Tested again because Jump may just have released the ledge.
    if (mMS_Flags & kHangingAtCliff)
        ProcessPullUp();
}

void GcMotionSystem::Jump(McVector mv, double dt)
{
    mMS2_Flags &= ~kSinking;
    const bool hero = IsMainCharacter();
    GcCharacterMoveInterpreter* mover = CharMoveInterpreter();
    if (hero) {
        // The hero jumps where it faces, at the move's horizontal speed.
        const float s = Length({mv.mX, 0.0f, mv.mZ});
        const McVector f = Normalized(mover ? mover->GetForwardVector() : kZeroVector);
        mv.mX = s * f.mX;
        mv.mZ = s * f.mZ;
    }
    // Remembers the actor that the hero names as its holder. Like the hero, it gets no second
    // impulse while it is already jumping.
    McIdentifier holder = kNoIdentifier;
    if (!hero && Hero() && Hero()->mHolderObj)
        holder = Hero()->mHolderObj->mControllerID;
    bool impulse = true;
    if (mMS_Flags & kInWater) {
        mMS_Flags &= ~(kJumping | kInWater);
        mMS2_Flags = (mMS2_Flags & ~(kAtSurface | kFeetUnderWater)) | kLeftWaterByJump;
        if (mover && mover->mZirivuv)
            mover->mZirivuv->mAnimationScalar = 1.0f;
    }
    if (mMS_Flags & kHangingAtCliff) {
        mMS_Flags &= ~(kHangingAtCliff | kPullingUp);
        mOrientation.mY = 0.0f;
        // Leaving a ledge sets the actor free without an upward push.
        impulse = false;
    } else if ((mMS_Flags & kJumping) && (hero || mObjID == holder)) {
        impulse = false;
    }
    if (impulse) {
        const bool sideways = std::fabs(mv.mX) > 0.1f || std::fabs(mv.mZ) > 0.1f;
        mMS2_Flags = sideways ? mMS2_Flags | kJumpedSideways : mMS2_Flags & ~kJumpedSideways;
        // Under water the jump is a weak stroke: from the same vertical speed of 10 it makes 2.5,
        // where a jump on land makes 15.
        if ((mMS2_Flags & kHeadUnderWater) && (mMS_Flags & kSwims)) {
            ForceAnim(kSurfacingSlot);
            mNewVelocity = {0.75f * mv.mX, 0.25f * mv.mY, 0.75f * mv.mZ};
        } else if (!(mMS2_Flags & kSteepGround)) {
            mMS_Flags |= kJumping;
            if (mMS2_Flags & kSurfing) {
                mNewVelocity.mY += 1.5f * mv.mY;
            } else {
                // Replaces the old vertical speed, so a fall does not weaken the jump; surfing
                // above adds to it instead.
                mNewVelocity.mY = 1.5f * mv.mY;
                // Rising ground adds its own speed: 0.1 in a step of 0.02 is 5 a second. Sinking
                // ground takes nothing away.
                if (mGroundMovement.mY > 0.0f && dt > 0.0)
                    mNewVelocity.mY = float(mNewVelocity.mY + mGroundMovement.mY / dt);
                if (!(mMS2_Flags & kBullRun) && dt > 0.0) {
                    // The keys' movement of this frame becomes the flight's horizontal speed,
                    // unless a wall stands close ahead (a step of no time has no speed).
                    McVector k = mKeyMovement;
                    // A short run-up gives half the speed at least. With the timer at 0.192 the
                    // factor is 0.75, so 0.3 of movement in 0.02 seconds takes off at 11.25 a
                    // second.
                    if (mRunTimer < kRunRamp)
                        k = k * float(std::max(mRunTimer / kRunRamp, 0.5));
                    const McVector w{float((k.mX + mGroundMovement.mX) / dt), 0.0f,
                                     float((k.mZ + mGroundMovement.mZ) / dt)};
                    const McPoint3d start = mNewLoc + McPoint3d(0.0f, 2.0f, 0.0f);
                    const McPoint3d end = start + Point(Normalized(w) * (2.5f * mRollRadius));
                    // With a wall within two and a half radii the horizontal velocity stays as it
                    // was; it is not set to zero.
                    if (!GcOctreeDirector::CastRay(start, end).mPolys) {
                        mNewVelocity.mX = w.mX;
                        mNewVelocity.mZ = w.mZ;
                    }
                }
            }
        }
    }
    // Drops the height so that mForwardDir gets a horizontal reach of one and a half radii; its
    // own mY is left alone.
    mv.mY = 0.0f;
    const McVector forward = Normalized(mv) * (1.5f * mRollRadius);
    mForwardDir.mX = forward.mX;
    mForwardDir.mZ = forward.mZ;
    // Set even without an impulse, so gravity and the fall step take over in the next pass.
    mMS_Flags |= kFalling;
}
