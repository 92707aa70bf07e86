#pragma once
// The creature's brain: made from the kind's AI table when the character comes under AI, it
// runs one of twelve states every step and hands a speed, a turn, key flags or a forced move
// to the character's move interpreter. Hits and timers reach it as game events, which only set
// flag bits; the states act on the bits on their next step.

#include "Area/GfTimer.h"
#include "Character/AI/GfAIInfo.h"
#include "Character/AI/GfAIInfoSLK.h"
#include "Object/Events/GfEventHandler.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "ProjectilesAndTools/Projectiles/GfBossProjectile.h"
#include "ProjectilesAndTools/Targeting/GfTargeteer.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfReferenceCountable.h"
#include "foundation/MfVector.h"
#include "script/osi/extensions/MfMLOSISLKCubicSpline.h"

class GcAnimationEvent;
class GcCharacter;
class GcCharacterMoveInterpreter;
class GcHive;

class GcCharacterAIController : public GcEventHandler, public MxReferenceCountable {
public:
    enum GeAIState : MtULong {
        kIdle = 0,
        kPatrol = 1,
        kSwitchMoveToAttack = 2,
        kAttack = 3,
        kReact = 4,
        kBlock = 5,
        kDie = 6,
        kEscape = 7,
        kWatch = 8,
        kStun = 9,
        kTakeOff = 10,
        kLand = 11,
        kNumStates = 12,
        kNoState = 0xFFFFFFFF,
    };
    enum GeAIAttackType : MtUInt16 {
        kAttack_Melee = 0,
        kAttack_Kamikaze = 1,
        kAttack_Jump = 2,
        kAttack_Ranged = 3,
        kAttack_Fly = 4,
        kAttack_MiniBoss = 5,
    };
    enum Melee_Phase : MtUInt8 {
        Melee_approach = 0,
        Melee_circle_left = 1,
        Melee_circle_right = 2,
        Melee_attack = 3,
        Melee_recoil = 4,
    };
    enum _GcAITurnFlags : MtUInt8 { kTurnPitch = 1, kTurnYaw = 2, kTurnRoll = 4, kTurnAll = 7 };

    // The one animation-event kind the controller acts on: fire the projectile.
    static constexpr MtULong kFireProjectileEvent = MrFourCC("Fprj");

    // mFlags bits.
    static constexpr MtUInt16 kTouchedRuk = 0x1;
    static constexpr MtUInt16 kStruck = 0x4;
    static constexpr MtUInt16 kShot = 0x8;
    static constexpr MtUInt16 kTimerFired = 0x10;
    static constexpr MtUInt16 kBecomesHappy = 0x20;
    static constexpr MtUInt16 kHandlesReactions = 0x40;
    static constexpr MtUInt16 kCanChangeState = 0x80;
    static constexpr MtUInt16 kRukNoticed = 0x100;
    static constexpr MtUInt16 kFlashing = 0x400;
    static constexpr MtUInt16 kAlerted = 0x800;
    static constexpr MtUInt16 kSideLeft = 0x1000;
    static constexpr MtUInt16 kSideRight = 0x2000;

    // Loads "<directory>AIInfo.slb" (this creature's own copy); takes its hit points, a damage
    // force of hit points / 15 but at least 1, and its patrol radius cut to a whole number;
    // picks and seeds the random channel; makes the creature's projectile when the table names
    // its sprite. A missing or damaged table is named in the release log and its error raised,
    // so no creature is made without one.
    GcCharacterAIController(const char* directory, McIdentifier controller);

    // Attaches the move interpreter: counts its attacks, reactions and projectile attacks and
    // gives the creature a random start heading.
    void SetMoveInterpreter(GcCharacterMoveInterpreter* interpreter);
    void SetCollisionPhysics(GcCollisionPhysics* physics) { mCollPhys = physics; }
    // One AI step: the first one sets up (patrol centre, targeteer, event registrations, the
    // first state); then the distance to the hero, the state's handler and the move output.
    // Always true.
    bool AIProcess(double time, double step, _GcAIInfo& info);
    // Switches state: the interpreter's keys are released, the request's forced move, speed,
    // keys and steering are reset (its generic floats are the new state's arguments), and the
    // new state's entry and animation run at once. A state number out of range is refused with
    // a release-log line and false.
    bool SetState(MtULong state, _GcAIInfo& info);

    // Hits, timer and fire events become flag bits. Always true.
    bool HandleEvent(GcEvent* event) override;
    void Flash(bool on) { mFlags = on ? MtUInt16(mFlags | kFlashing) : MtUInt16(mFlags & ~kFlashing); }
    // Benign creatures neither react nor attack: the table's flag, the reaction bit, the
    // trigger-box state, and the creature's attack spheres and glow.
    void SetBenign(bool benign);
    // Benign by the table and not in the middle of an attack.
    bool IsBenign() const;
    // Writes only the table's benign flag; an approach or attack in progress becomes Idle.
    void SetIgnoreRuk(bool ignore);
    // The yaw of the pending turn, the angle times pi/180, and the time for it.
    void SetAmountToTurn(float degrees, double seconds);
    // Withdraws the event registrations, takes a flying projectile out of the game and stops
    // the timer; before the controller is dropped.
    void CleanUp();

    // The heading (degrees, wrapped to -180..180 per axis) with no turn pending.
    void SetOrientation(const McPoint3d& angles);
    void SetPatrolCenter(const McPoint3d& center) { mPatrolCenter = center; }
    // Path number path of the spline set (curves 2 path and 2 path + 1), begun anew: its
    // duration is the last time of its x curve (0 without a set or such a curve).
    void SetSplineIndex(MtULong path);
    // Hands over a spline set, index naming the x curve of the path to follow, and retimes every
    // path of the set in place so that it is walked at the pace of the creature's timing move
    // (forced slot 16).
    void SetSplinePaths(McMLOSISLKCubicSpline* paths, MtULong index);

    // Turning arithmetic, in degrees.
    // The signed yaw turning heading toward goal, both flat; 0 within 7 degrees. goal is left
    // flattened and of unit length.
    static float GetAmountToTurn(const McVector& heading, McVector& goal);
    // The turn per axis toward goal: the flat yaw for a walker (goal flattened in place), pitch
    // and yaw without a dead zone for a flyer (goal untouched).
    void GetAmountToTurn(const McVector& heading, McVector& goal, McPoint3d* turn) const;
    // The component of greatest magnitude, sign kept; ties to y over x, then to x or y over z.
    static float GetMaxAngle(const McPoint3d& angles);
    // The rate covering |angle| in timeToTurn; unbounded for a time of 0.
    static float GetInterpolationRate(float angle, double step, double timeToTurn);
    // Advances orientation toward the end of turn at rate on the axes of the mask, never past it.
    static void ChooseMovement(double step, McPoint3d* orientation, McPoint3d* turn, float rate,
                               MtUInt8 axes);
    // The pitch and yaw facing direction (normalised in place); roll 0.
    static void CalculateOrientation(McVector* direction, McPoint3d* orientation);

    // Probes through the world's octree.
    // A wall or a drop ahead of a walker: on one, an avoidance yaw replaces the turn and the
    // rate is set; true when a drop lies ahead.
    bool CheckForObstacles(const McVector& heading, float yawTurn, double step, float* newYaw,
                           const _GcAIInfo& info);
    // A surface ahead of a flyer: one axis of the turn replaced. Always false.
    bool CheckForObstaclesFlying(const McVector& heading, const McPoint3d& turn, double step,
                                 McPoint3d* newTurn, float speed);
    // True when the hero cannot be reached on foot: a ravine halfway, or out of reach in height.
    bool CheckForRavine() const;
    // Whether the creature can step sideways by distance; heading becomes the sideways offset.
    bool CheckCanMoveDirection(McVector& heading, float distance, bool side) const;

    // Move output, once a step after the handler: turn, probe, orientation, speed, animation.
    void DoMove(_GcAIInfo& info, double step);
    void DoAnimation(const _GcAIInfo& info);

    McIdentifier mController;
    McPoint3d mPatrolCenter;
    MtULong mPatrolRadius = 0;
    MtULong mState = kNoState;
    MtULong mLastDifferentState = kNoState;
    MtULong mLastState = kNoState;
    MtLong mTriggerBoxState = 0;
    MtULong mIdleState = kIdle;
    MtUInt16 mMaxHitPoints = 0;
    // The force of the creature's blows on the hero.
    MtUInt16 mDamageForce = 1;
    McAutoRefPtr<GcTargeteer> mTargeteer;
    // The character's, which outlives the controller's use of it (CleanUp detaches it).
    GcCharacterMoveInterpreter* mMoves = nullptr;
    McAutoRefPtr<GcCollisionPhysics> mCollPhys;
    McAutoRefPtr<GcAIInfoSLK> mSLKInfo;
    McAutoRefPtr<GcTimer> mTimer;
    // The shot of a creature whose table names a projectile sprite, reused shot after shot.
    McAutoRefPtr<GcBossProjectile> mProjectile;
    McAutoRefPtr<McMLOSISLKCubicSpline> mSplinePaths;
    McPoint3d mOrientation;
    McPoint3d mAmountToTurn;
    McPoint3d mDestOrientation;
    double mTimeToTurn = 0.0;
    float mInterpolationRate = 0.0f;
    float mDistToRuk = 0.0f;
    // The key flag of each attack of the move list (0x04000000 << i, 0 from the seventh on).
    std::vector<MtULong> mAttackAnims;
    MtUInt16 mNumRealAttacks = 0;
    MtUInt16 mNumRealReactions = 0;
    MtUInt16 mNumProjectileAttacks = 0;
    McVector mTargetVector;
    bool mFirstProcess = true;
    bool mDefault = true;
    bool mOverridden = false;
    bool mPatrolOnSpline = false;
    bool mSplineLoop = false;
    MtUInt16 mFlags = 0;
    double mSplineStartTime = 0.0;
    double mSplineDuration = 0.0;
    MtULong mSplineIndex = 0;
    MtUInt8 mChannelNum = 0;
    Melee_Phase mMeleePhase = Melee_approach;
    float mOrbitVariation = 0.0f;
    // The hive that spawned the creature, or null; the hive outlives the link (its death and
    // its clean-up clear it).
    GcHive* mHive = nullptr;
    float mJumpHeight = 12.0f;
    float mJumpDist = 12.0f;
    float mRangedDistMin = 25.0f;
    float mRangedDistMax = 60.0f;
    float mDamagedAmount = 0.0f;

protected:
    using Handler = void (GcCharacterAIController::*)(bool enter, _GcAIInfo& info, double time, double step);
    static const Handler funcPtrs[kNumStates];

    void Init();

    // The states.
    void Idle(bool enter, _GcAIInfo& info, double time, double step);
    void Patrol(bool enter, _GcAIInfo& info, double time, double step);
    void SwitchMoveToAttack(bool enter, _GcAIInfo& info, double time, double step);
    void Attack(bool enter, _GcAIInfo& info, double time, double step);
    void React(bool enter, _GcAIInfo& info, double time, double step);
    void Block(bool enter, _GcAIInfo& info, double time, double step);
    void Die(bool enter, _GcAIInfo& info, double time, double step);
    void Escape(bool enter, _GcAIInfo& info, double time, double step);
    void Watch(bool enter, _GcAIInfo& info, double time, double step);
    void Stun(bool enter, _GcAIInfo& info, double time, double step);
    void TakeOff(bool enter, _GcAIInfo& info, double time, double step);
    void Land(bool enter, _GcAIInfo& info, double time, double step);

    // The attack behaviours of state 2.
    void MoveToAttack(bool enter, _GcAIInfo& info, double time, double step);
    void Melee(bool enter, _GcAIInfo& info, double time, double step);
    void Kamikaze(bool enter, _GcAIInfo& info, double time, double step);
    void Jump(bool enter, _GcAIInfo& info, double time, double step);
    void Ranged(bool enter, _GcAIInfo& info, double time, double step);
    void MiniBoss(bool enter, _GcAIInfo& info, double time, double step);
    void CheckForNewAttackType(MtUInt8 chance);
    // The hero's elemental shot is on its way and the hero's reticle is on this creature.
    bool ShotAtMe() const;
    // Circles the hero at radius, letting the radius wander by up to variation.
    void OrbitRuk(bool right, _GcAIInfo& info, float radius, float variation);
    // The projectile from the table's sprite "folder/sprite" (a single word serves as both), its
    // art under "Root/data/art/spriteanims/<folder>/". Art that is not there gives none, with a
    // release-log line naming the table and the art.
    void MakeProjectile(const char* table);
    // The projectile's sprite is shown by the unlit director: it is on its way.
    bool ProjectileOut() const;
    // With an idle projectile and the hero out of reach on foot: the shot leaves from 1 above
    // the creature, which stands still this step. True when it was thrown.
    bool RavineThrow(_GcAIInfo& info);
    // A fire event: the shot leaves from the bone it names, else from its point, else from the
    // creature raised by its height.
    void Fire(const GcAnimationEvent& event);

    // Shared steps of the attack behaviours.
    // Entry from another state: the timer stops and a spline path's start is forgotten.
    void AttackEntryReset(bool enter);
    // The turn rate from the distance to the hero: five times the plain rate, 60 without one.
    void AttackTurnRate(double step);
    // A zero heading faces +z.
    void GuardHeading();
    // A hit sends the creature to React (when it reacts), a lost hero to the rest state. True
    // when the state changed.
    bool AttackHitOrGiveUp(_GcAIInfo& info, float giveUpDistance);
    // The steps the jump and ranged attacks share: entry, aim (flattened for a walker), turn
    // and rate, the ravine throw, the size factor (at least 0.5) into k. False when the
    // projectile was thrown: the step goes on with its exits.
    bool FarAttackFrame(bool enter, _GcAIInfo& info, double step, McVector* aim, float* k);
    // Backs away from the hero at speed k.
    void BackAway(_GcAIInfo& info, const McVector& aim, float k);
    // Picks the circling side from the run-time generator seeded with the whole seconds and
    // circles for 1 to 3 seconds.
    void StartCircling(_GcAIInfo& info, double time);
    // A hit sends the creature to React; a touch to Attack (with touchAttack); a hero far away
    // and out of sight to the rest state.
    void FarAttackExits(_GcAIInfo& info, bool touchAttack);
    // The approach phase: runs in at 1.5 k; once strikeNow holds, strikes within 1.5 seconds.
    void ApproachPhase(_GcAIInfo& info, float k, bool strikeNow);
    // The circling phases: circles the hero until the timer fires, then strikes within 1.5
    // seconds.
    void CirclePhase(_GcAIInfo& info, float radius, float variation);

    // Helpers shared by the states.
    GcCharacter* Creature() const;
    // The vector from the creature to the hero, full length; the targeteer's when it has a
    // target, else from the hero's position.
    McVector VectorToRuk() const;
    float HorizontalDistanceToRuk() const;
    // The hero's facing; +z without a hero.
    static McVector RukForward();
    // The size factor of the attack speeds: 1 / the move interpreter's scale, at least floor.
    float SizeFactor(float floor) const;
    // The creature's and the hero's collision radius.
    float CollisionRadius(const GcCharacter* character) const;
    // The move is back at the move list's first move.
    bool AtRest() const;
    bool Benign() const { return mSLKInfo->Benign(); }
    bool Flying() const { return mSLKInfo->Flying(); }
    MtLong Draw() const;
    float DrawBetween(float low, float high) const;
    bool Coin() const;
    // A timed phase: the timer (stopped first when counting) runs for seconds; bit 0x10 clears.
    void RunTimer(double seconds);
    void StopTimer();
    // The hit reaction every state uses: reaction 1, no knock-back, a 1.2 s flash.
    void ReactToHit(_GcAIInfo& info);
    bool TakeHit();
    // The first checks of the calm states: a hit reacts, a touch of the hero attacks (unless
    // benign or without attacks). False when neither happened.
    bool ReactToHitOrTouch(_GcAIInfo& info);
    // "OnEvent" 36 with the creature: its stun or dying time is over.
    void TellStunOrDeathOver() const;
    bool RukNoticed() const;

    // The patrol's step along its spline path: false while the creature still walks to the
    // path's start (no transition runs then). Without a usable path the spline patrol ends.
    bool SplineStep(_GcAIInfo& info, double time);
    double PathDuration() const;

    _GcAIInfo mScratchInfo;
    // Where the last spline step put the creature.
    McPoint3d mSplinePoint;
    bool mHasSplinePoint = false;
    bool mRegistered = false;
};
