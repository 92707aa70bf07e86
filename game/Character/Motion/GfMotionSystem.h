#pragma once
// The movement integrator of one character or moveable object. Once a frame its owner runs
// Process (the pre-pass: take over where the owner stands, key movement, external pushes,
// gravity), PostProcess (the post-pass: integration, the fall step, jump impulses, the fall
// limit) and UpdateLocation (hand the result back to the owner's move interpreter). It never
// moves its owner directly; the move interpreter hands it a displacement and a jump impulse
// each frame.
//
// Units: world units, seconds, y up; mOrientation in degrees. Members are single precision;
// a product with the step is formed in double before it is stored.

#include "Object/Events/GfEventHandler.h"
#include "Object/Octree/GfPolyList.h"
#include "base/MfTypes.h"
#include "foundation/MfAutoPtr.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfReferenceCountable.h"
#include "foundation/MfSharedConstants.h"
#include "foundation/MfVector.h"
#include "script/osi/MfOSIVariant.h"

// Registered by every set-up motion system for the main character's collision events, which
// it takes and leaves alone.
class GcMotionCollisionEventHandler final : public GcEventHandler {
public:
    bool HandleEvent(GcEvent*) override { return true; }
};

class GcCharacterMoveInterpreter;
class GcCollisionModel;
class GcMoveInterpreter;
class GcObjectMoveInterpreter;

enum _GeActorType : MtUInt8 { PHYSICS_CHARACTER = 1, PHYSICS_OBJECT = 2 };

class GcMotionSystem : public MxReferenceCountable {
public:
    // Bits of mMS_Flags.
    static constexpr MtULong kMayRoll = 0x1;
    static constexpr MtULong kRolling = 0x2;
    static constexpr MtULong kKeepOrientation = 0x4;
    static constexpr MtULong kMayFall = 0x8;
    static constexpr MtULong kFalling = 0x10;
    static constexpr MtULong kBounce = 0x20;
    static constexpr MtULong kMayGrabLedges = 0x100;
    static constexpr MtULong kTimeBaseApplied = 0x200;
    static constexpr MtULong kBounced = 0x400;
    static constexpr MtULong kBounceReport = 0x4000;
    static constexpr MtULong kShrinkable = 0x800;
    static constexpr MtULong kNudge = 0x8000;
    static constexpr MtULong kPullingUp = 0x10000;
    static constexpr MtULong kSwims = 0x20000;
    static constexpr MtULong kInWater = 0x40000;
    static constexpr MtULong kJumping = 0x80000;
    static constexpr MtULong kWalkingByKeys = 0x100000;
    static constexpr MtULong kRunningByKeys = 0x200000;
    static constexpr MtULong kFallReset = 0x1000000;
    static constexpr MtULong kConstantForward = 0x2000000;
    static constexpr MtULong kHangingAtCliff = 0x8000000;
    static constexpr MtULong kMovedBySlide = 0x10000000;
    static constexpr MtULong kSlideRunning = 0x20000000;
    static constexpr MtULong kActive = 0x80000000;
    // Bits of mMS2_Flags.
    static constexpr MtULong kJumpedSideways = 0x1;
    static constexpr MtULong kFeetUnderWater = 0x2;
    static constexpr MtULong kHeadUnderWater = 0x4;
    static constexpr MtULong kLeftWaterByJump = 0x8;
    static constexpr MtULong kAtSurface = 0x10;
    static constexpr MtULong kSwimKeyStart = 0x100;
    static constexpr MtULong kSwimKeyHeld = 0x200;
    static constexpr MtULong kSurfaceKeyStart = 0x400;
    static constexpr MtULong kSurfaceKeyHeld = 0x800;
    static constexpr MtULong kReportsWater = 0x1000;
    static constexpr MtULong kLeaptOut = 0x2000;
    static constexpr MtULong kLevitating = 0x8000;
    static constexpr MtULong kInVortex = 0x10000;
    static constexpr MtULong kSurfing = 0x20000;
    static constexpr MtULong kBullRun = 0x80000;
    static constexpr MtULong kRollEndedOnObstacle = 0x100000;
    static constexpr MtULong kSteepGround = 0x200000;
    static constexpr MtULong kSinking = 0x400000;

    // Off: no behaviour bit, no velocity, until SetupMoveable.
    explicit GcMotionSystem(McIdentifier objID = kCont1, _GeActorType actorType = PHYSICS_CHARACTER);
    ~GcMotionSystem() override;

    // Makes the owner a moveable, simulated thing: the first flag word starts from 0, then the
    // character or object defaults, the movement kind (roll, fall, slide), bounce and ledges,
    // and the active bit. A set-up with fall off ends a fall under way, at rest. The main
    // character hears event 54 with the global under-water state.
    // The first set-up registers a collision event handler for the main character's events.
    void SetupMoveable(float radius, float friction, bool fall, bool roll, bool slide, float timerLength);
    // Only the movement-kind bits and the bounce bit; slide, applied last, turns rolling and
    // falling back on.
    void SetMoveableFlags(bool fall, bool roll, bool slide, bool bounce);
    // Withdraws and drops the collision event handler; nothing without one.
    void CleanUp();
    // Everything of the first flag word off, the active bit included.
    void SetupStationary() { mMS_Flags = 0; }
    McVector GetVelocity() const { return mNewVelocity; }
    void SetObjLoc(const McPoint3d& location) { mNewLoc = location; }
    void SetOrientation(const McPoint3d& orientation) { mOrientation = orientation; }
    static void SetGlobalUnderWater(bool underWater) { sRukSwimming = underWater; }

    // Held sets the held bit and clears the start bit; a press does the reverse.
    void SwimKeyPressed(bool held)
    {
        mMS2_Flags |= held ? kSwimKeyHeld : kSwimKeyStart;
        mMS2_Flags &= ~(held ? kSwimKeyStart : kSwimKeyHeld);
    }
    void SwimSurfaceKey(bool held) { mMS2_Flags |= held ? kSurfaceKeyHeld : kSurfaceKeyStart; }
    // Both the current and the next velocity.
    void SetVelocity(float x, float y, float z) { mVelocity = mNewVelocity = {x, y, z}; }
    // mRollRadius follows the scale.
    void SetMoveIntScale(float scale)
    {
        mRollRadius = mRadius * scale;
        mScale = scale;
    }

    // A timed straight slide by (x, y, z) over time seconds in the owner's frame (x sideways,
    // z along the heading), repeated for repeat legs that run out and back (0: one leg, below
    // 0: endless), with delay seconds between legs; it starts where the owner stands. A time
    // that is not a positive number is refused (the slide would move by infinities).
    void SetSlideTimer(float x, float y, float z, double time, MtInt8 repeat, double delay);
    // Leaves the slide where the owner is.
    void StopSlideTimer() { mMS_Flags &= ~kSlideRunning; }
    // A speed above 0.00001 in size moves the character along its facing by that much every
    // pass (whatever the pass's length); a smaller one switches it off.
    void SetConstantForwardVelocity(float speed);
    // This pass's constant forward movement per second, while one is on.
    bool GetConstantForwardMovement(McPoint3d* movement) const;
    // Moves mNewLoc by x along the owner's local x axis and z along its heading.
    void SlideLocalCoord(float x, float z);

    // The pre-pass; true when the actor was active. dt above 0.1 s counts as 0.1 s here.
    bool Process(double time, double dt);
    // The post-pass; true when the actor was active and not hanging.
    bool PostProcess(double time, double dt);
    // Hands mNewLoc and mOrientation to the move interpreter while active.
    void UpdateLocation();
    // A push from outside for the next pre-pass; pushes add up.
    void AddExternalMovement(const McPoint3d& movement) { mExternalMovement = mExternalMovement + movement; }

    // The owner's move interpreter, found in the model director by mObjID on first use and
    // kept; null when the owner is not a registered character.
    GcCharacterMoveInterpreter* CharMoveInterpreter();
    // Collects what the interpreter handed over since the last collection, scaled for the
    // animation speed and the water.
    McVector GetMoveIntVelocity();
    McVector GetMoveIntKeyMovement();
    McPoint3d GetMoveIntPosition();
    // Yaw in degrees.
    float GetMoveIntOrientation();
    // Moves the interpreter; an orientation of exactly (0, 0, 0) leaves the facing alone.
    void SetMoveIntPosition(const McPoint3d& position, const McPoint3d& orientationDegrees);

    // Whether moving mNewLoc to target keeps clear of walls and steep ground: a probe one
    // radius ahead at knee height (0.75), or as far as the target for a longer step, then
    // straight down to the target's height.
    bool CheckMovement(const McPoint3d& target);
    // Whether the pass's move from mObjLoc to mNewLoc (20 units at most) ends behind a surface
    // of the world, either face counting; then the nearest crossed polygon's normal and
    // material (low 16 bits, signed) go to the outputs that are not null.
    bool OldNewPosCheck(McVector* normal, MtInt16* material);
    // v becomes its part along the plane of n when it points into the plane, turned toward n
    // when it points away, zero when parallel to n.
    static void AdjustVectorForCollide(McVector& v, const McVector& n);

    // The main character falling for mHellTime with nothing below: a look 2000 units down; the
    // third look in a row that finds nothing kills the hero (event 40 'hell'), and so does
    // every further one.
    void HellCheck();
    // Whether this system moves the character the player controls.
    bool IsMainCharacter() const;
    // Calls "OnEvent" with the event and its values; nothing without a script machine.
    static void RaiseEvent(MtUInt8 event, McOSIVariant a1 = {}, McOSIVariant a2 = {}, McOSIVariant a3 = {},
                           McOSIVariant a4 = {}, McOSIVariant a5 = {}, McOSIVariant a6 = {});

    MtULong mMS_Flags = 0;
    MtULong mMS2_Flags = 0;
    McIdentifier mObjID;
    _GeActorType mActorType;
    McAutoRefPtr<GcCharacterMoveInterpreter> mCharMoveInterpreter;
    float mRukHeight = 0.0f;
    McPoint3d mOrientation;
    float mFriction = 0.0f;
    float mBounceFactor = 0.33f;
    McVector mVelocity;
    McVector mNewVelocity;
    // What the step's steady accelerations (gravity, steering in the air) added to mNewVelocity
    // this pass: the step's move takes it into account, so that a path under a constant
    // acceleration is the same at any step.
    McVector mSteadyGain;
    McPoint3d mObjLoc;
    McPoint3d mNewLoc;
    McPoint3d mResetLoc;
    McPoint3d mRollAngle;
    // Set by scripts for pushed objects; the motion itself does not read them.
    McPoint3d pushParams;
    double mTimerLength = 30.0;
    float mRollRadius = 0.0f;
    float mRadius = 0.0f;
    float mScale = 1.0f;
    float mTime = 0.0f;
    float mGroundOffset = 0.0f;
    float mGroundReset = 0.0f;
    double mGroundTimer = 0.0;
    float mSlopeThreshold = 0.0f;
    float mSlopeRaisePos = 0.0f;
    bool mKeyPressMovedChar = false;
    bool mConstantVelMovedChar = false;
    float mKForwardVelocity = 0.0f;
    McPoint3d mConstantForwardMovement;
    float mDroppedToHellPos = -5000.0f;
    McPoint3d mExternalMovement;
    float mLocalGravity = 0.0f;
    float mAnimationScalar = 1.0f;
    float mSwimVelocity = 0.0f;
    double mWaterTimerLength = 0.0;
    float mWaterLevel = 0.0f;
    double mIdleTimer = 0.0;
    float mLevitationMaxVel = 0.0f;
    float mLevitationGravity = 0.0f;
    float mFallTimer = 0.0f;
    float mHellTime = 3.0f;
    McPoint3d mForwardDir;
    McPoint3d mGroundPointBelow;
    bool mOnGround = false;
    McVector mStandNormal;
    McVector mGroundMovement;
    McVector mKeyMovement;
    double mRunTimer = 0.0;
    // The seconds of the hero's stalled passes in a row.
    double mStalledSeconds = 0.0;
    McVector mForwardVector;
    McPoint3d mSlidePerSec;
    double mSlideTime = 0.0;
    double mSlideTimer = 0.0;
    MtInt8 mSlideRepeat = 0;
    double mSlideDelay = 0.0;
    MtUInt8 mSlideFlags = 0;
    McAutoPtr<GcMotionCollisionEventHandler> mEventHandler;

    // Walls, ceilings, hangs, surfing and the settings the callers steer them with.
    static constexpr MtULong kCrushFromTop = 0x40000; // of mMS2_Flags
    void SetRollAngle(float x, float y, float z) { mRollAngle = {x, y, z}; }
    // Adds to the next velocity only, and lets the fall and roll steps run again.
    void AddVelocity(const McVector& v);
    // Stored only while the hero pushes; 0 otherwise, whatever is given.
    void SetFriction(float friction);
    // Levels 1 to 5 allow ever steeper slopes; any other level is level 2.
    void SetSlopeClimbAbility(MtInt16 level);
    // Enters or leaves the under-water state and tells the script (event 54), on every call.
    void SetUnderWater(bool underWater);
    // On: the vertical speed is held to the levitation limit and the horizontal speed stops.
    void ActivateLevitation(bool on);
    // About the hero: 'vyra' by its swimming moves, any other by this system's under-water bit
    // unless it pulls itself up onto a ledge.
    bool IsHeadUnderWater() const;
    void SetBullDirection(const McVector& direction) { mBullDirection = direction; }
    // Keeps a walking actor out of the walls around it and under ceilings (eight level probes,
    // four slanted ones for the hero, one up); raises the ground offset on walkable slopes and
    // when boxed in; crushing models kill the hero.
    void CheckWallCloseness();
    // The swimming hero bounces off ceilings, the floor and walls (probes from its spine through
    // head and limbs), and stands up where the water is shallow.
    void SwimCheckWallCloseness();
    // Any value above 0.00001 in size (or not a number) switches surfing on, for the main
    // character only; every call resets the surf tuning.
    void SetSurfingAbility(float value, float second);
    void SetSurfingDefaults();
    // The surf step: glide along the facing over the ground, in place of gravity.
    void SurfMode(double time, double step);
    // The bull-run step: charge along the facing at mBullSpeed, stopped by the world.
    void ProcessBullRun(double time, double dt);
    // While the hero hangs: keeps its left hand on the ledge and ends the hang when the ledge or
    // the hang move ends.
    void RefineHanging();
    // With the developer switch on: the hero's two ledge probes as red lines.
    void RenderMotion();
    // The two ledge probes of the hero's hand: wall start and end, ledge top and bottom; false
    // without a hero or its hand bone.
    bool LedgeProbes(McPoint3d& wallStart, McPoint3d& wallEnd, McPoint3d& ledgeTop,
                     McPoint3d& ledgeBottom) const;
    // Kills the hero and tells the script the cause (event 40).
    static void KillHero(McIdentifier cause);
    // Where the hero's bone stands in the world; false without a hero or that bone.
    static bool HeroBonePosition(McIdentifier bone, McPoint3d& position);

    McVector mBullDirection;
    McVector mHangingWallNormal;
    float mSurfDrag = 0.0001f;
    float mSurfFallGravity = 0.75f;
    float mSurfMinSpeed = 10.0f;
    float mSurfSpeedLimit = 60.0f;
    bool mSurfOnGround = false;
    float mSurfingControl = 0.0f;
    // The walking check's probe directions in the owner's frame (x and z).
    static constexpr float kDiagonal = 0.70710677f;
    static constexpr float kProbes[8][2] = {{0, 1},
                                            {1, 0},
                                            {0, -1},
                                            {-1, 0},
                                            {kDiagonal, kDiagonal},
                                            {kDiagonal, -kDiagonal},
                                            {-kDiagonal, -kDiagonal},
                                            {-kDiagonal, kDiagonal}};
    // The bull run's forward speed; 0 when none.
    float mBullSpeed = 0.0f;
    // An object's move interpreter, found in the area director by mObjID on first use and
    // kept; null when the owner is not a registered moveable object.
    GcObjectMoveInterpreter* ObjMoveInterpreter();
    // The interpreter of either kind.
    GcMoveInterpreter* MoveInterpreter();
    McAutoRefPtr<GcObjectMoveInterpreter> mObjMoveInterpreter;

private:
    // The first active pass applies the time base and, while none is set, takes the reset
    // location from where the owner stands.
    // False in a pass where the life time ran out: the object stopped at the origin, hidden.
    bool CheckObjectDuration();
    // One pass of a running slide: move, then at the end of a leg snap back after a leg back,
    // pause, turn round or end (event 34).
    void ProcessSlideTimer(double dt);
    // Start of an active pass: the velocity built last becomes current, the position is taken
    // from the interpreter, a move of more than 10 units costs the velocity and the hang, and a
    // fast fall that barely moved in the last dt seconds ends.
    void UpdateObjectLocation(double dt);
    // The constant forward movement of a character, taken unless a ray to it hits the world.
    void ProcessConstantForwardVelocity(double step);
    // The handed-over displacement: hanging, still, in water, airborne or on the ground.
    void ProcessKeyMovements(double step);
    void ProcessExternalMovements();
    // Gravity on mNewVelocity: hang release, water, levitation or the actor's own gravity.
    void ProcessGravity(double dt);
    // Vertical velocity changed by `acceleration` over dt, with the change kept in mSteadyGain.
    void Accelerate(double acceleration, double dt);
    // Integration, the fall step, the jump impulse.
    void ProcessPhysics(double time, double dt);
    // The jump impulse of step 8 of the physics pass.
    void Jump(McVector mv, double dt);
    // A move that ended behind a surface is taken back: a character slides along it, anything
    // else may bounce off. In a clear pass a raised ground offset sinks back.
    void WorldDoubleCheck();
    // Forced-move request on the owner's move interpreter, when it has one.
    void ForceAnim(MtULong slot);

    static bool sRukSwimming;

public:
    // Looks down that found nothing since the last that found something, for the whole program.
    static MtInt16 sHellMisses;
    // Whether one hero's swimming sphere stands in for its cylinder (shared by every system).
    inline static bool sSwimSphereActive = false;

    // Nudging, rolling, resting, ledges and crushing.
    static constexpr MtULong kConverged = 0x2000;
    static constexpr MtULong kChaseRuk = 0x40000000;

    // A push toward (x, z) at 5 x speed while the actor falls or rolls; a target within 0.00001
    // of 0 on both axes ends the push. Any actor but the main character also gets a random
    // tumble of -5 to 5 degrees a step about each axis.
    void SetNudgeTarget(float x, float z, float speed);
    // The push chases the main character at speed; a speed within 0.00001 of 0 ends chase and push.
    void ChaseRuk(float speed);
    // The character's place and heading become the convergence target; an identifier that names
    // no registered character changes nothing.
    void SetConvergeModel(McIdentifier character);
    // Whether a convergence target was given; nothing compares the actor's place with it.
    bool HasObjectConverged() const { return (mMS_Flags & kConverged) != 0; }
    // One step of a pending push: the horizontal velocity is raised toward the push, and the
    // script hears event 16 while the actor is within 2 units. True when the velocity changed.
    bool NudgeTowardTarget();
    // False only for a pushed actor (not the main character) that moved less than 0.1 in this
    // step with every velocity component below threshold in size.
    bool IsObjMoving(float threshold) const;
    // Whether a probe straight down from mNewLoc by the ground offset (or the roll radius)
    // meets a surface.
    bool IsOnGround();
    // The roll step over dt seconds: friction, the push down a slope, the spin, and a bounce off
    // or a stop against what lies on the step's path. False once the object rests.
    bool DoObjectRoll(double dt);
    // The falling hero looks for a ledge at the top of its reach in four directions; on one it
    // hangs below the ledge against the wall, facing it.
    void CheckForCliffHang();
    // Whether side probe side (0 forward, 1 and 3 the sides, 2 back) met a crushing side of
    // model; that kills the hero.
    bool CheckCrushed1(const GcCollisionModel* model, MtLong side);

    // Life time and hits.
    static constexpr MtULong kHasLifetime = 0x40;
    // The object ends its life seconds from now (from its first active pass when that is still
    // to come): it stops at the origin and is hidden from its area.
    void SetProjDur(float seconds);
    // The object starts at the character's place with a random hop and tumble plus half of the
    // hitter's velocity (none without a hitter); a character that is not registered leaves the
    // place as it is.
    void SetHitVelocity(const GcMotionSystem* hitter, McIdentifier character);
    float mStopTime = 0.0f;

    McPoint3d mNudgeTarget;
    McPoint3d mConvergeTarget;
    float mConvergeAngle = 0.0f;
    double mConvergeTimer = 0.0;
    McVector mLastRollVector;
    float mRollStuckValue = -1.8f;
    McPoint3d lastRollLoc;
    // Water, swimming and throws.
    static constexpr MtULong kDiveLaunched = 0x20;    // of mMS2_Flags
    static constexpr MtULong kStroking = 0x40;        // of mMS2_Flags
    static constexpr MtULong kHighAtSurface = 0x4000; // of mMS2_Flags

    // The main character's water contact after the frame's motion: the head-crossing and body
    // rays through the water octree keep the feet, head and swimming bits and the water level,
    // start a splash, start and end swimming, hand a swimmer at the top to SwimHitSurface and
    // raise events 54, 15 and 42. Returns the body ray's water polygons, nearest the head
    // first; writes where the body met an accepted one into point, else leaves it.
    McAutoRefPtr<GcPolyList> CastWaterRay(McPoint3d* point);
    // A swimmer where its new location meets the surface: snapped onto it, swimming on under
    // it, out of the water, leaping out, held high or settled at the surface. The argument
    // has no meaning.
    void SwimHitSurface(float);
    // The swim pass of one physics step: dive launch and end, the surface and depth probes,
    // the double press that dives, the stroke's kick and the breath count (event 47). True.
    bool DoCharacterSwim(double time, double dt);
    // Launches the object from beside the thrower (or from its launch bone) toward the nearest
    // target ahead, or as a drop onto the main character, with a random spin. An unknown
    // thrower throws nothing.
    void ThrowProjectile(McIdentifier thrower, float speed, float scale, float upSpeed);
    void SetProjectileOffset(float x, float y, float z) { mProjectileOffset = {x, y, z}; }
    void SetProjBoneOffset(const char* bone);

    double mUnderWaterTimer = 0.0;
    McPoint3d mProjectileOffset;
    McIdentifier mProjBoneOffset = kNoIdentifier;
    bool mTargetRuk = false;
    McPoint3d charLoc;
    // The swim speed ramps and the underwater boost, one pace for the whole program.
    static double sStrokeTimer;
    static double sBoostTimer;
    // The game time of the last handled press of the swim key.
    static double sLastSwimKeyTime;
    // The slot in GcOctreeDirector::sCollisionModel of the moving model that carries the ledge
    // the actor hangs from, looked up afresh at each use; -1 for the static world.
    MtLong mHangingModelSlot = -1;

private:
    // Swimming's share of the constant forward movement: moves target along the camera's look.
    void SwimForward(McPoint3d& target, double step);
    // Out of the water: the feet, head, surface and high bits, swimming and bounce off.
    void LeaveWater();
    // A swimmer with no water surface at its head: a surface between from and its feet means it
    // sank under it (swimming under water, slot 34); none, it left the water (slot 0, event 54).
    void SinkOrLeaveWater(const McPoint3d& from);
    // The playback speed of the owner's animation player, when it has one.
    void SetPlaybackSpeed(float scalar);
    // A hanging actor moves with the model that carries its ledge.
    void FollowHangingModel();
    // While the hero pulls itself up the hang goes on; when the pull-up ends the actor stands
    // on the ledge, out of the water.
    void ProcessPullUp();
};
