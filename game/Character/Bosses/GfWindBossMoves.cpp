// What the wind boss does in each state: flights between waypoints, the throw, the recoil, the
// cyclone tour and its pull on the hero, the push-back, the fall, the rise, the rage and death.
#include "Character/Bosses/GfWindBoss.h"

#include "Area/GfGame.h"
#include "Audio/Gf3DSound.h"
#include "Audio/GfStaticSoundsPtrArray.h"
#include "Character/GfScriptEvents.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfHudDirector.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "ProjectilesAndTools/Projectiles/GfBossProjectile.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"

#include <cmath>

namespace {

constexpr float kHoverHeight = 4.2f;
constexpr McIdentifier kCentre{MrFourCC("wp00")};
// Kept as a number so that a waypoint's index can be added to its last character: 'wp00' + 6 is
// 'wp06'. This holds for single digits only.
constexpr MtULong kFirstWaypoint = MrFourCC("wp00");
constexpr McIdentifier kSinker{MrFourCC("wat4")};
constexpr McIdentifier kReward{MrFourCC("ar00")};
constexpr MtULong kCycloneSound = 924;
constexpr MtULong kPushSound = 929;
// Motion-system bits the pull takes from the hero: his own motion (31), and hanging (27, 8).
constexpr MtULong kMoves = 0x80000000u;
constexpr MtULong kHangBits = 0x08000000u | 0x100u;

// Waypoint numbers of the cyclone's five legs, one row per count of lives left: row 0 for one
// life, row 2 for three.
constexpr std::array<MtUInt8, 5> kPatterns[] = {{6, 5, 1, 2, 7}, {3, 8, 2, 6, 5}, {6, 8, 2, 1, 4}};
// The bones of the ride, from mBoneNum 1 on.
constexpr const char* kRide[] = {"Dummy14", "Dummy13", "Dummy12", "Dummy11", "Dummy10",
                                 "Dummy09", "Dummy08", "Dummy07", "root",    "Dummy06",
                                 "Dummy05", "Dummy04", "Dummy03", "Dummy02", "Dummy01"};

McIdentifier Hash(const char* name)
{
    return McIdentifier(MrHashString(_McBaseString(name)));
}

// A vector too short to divide by safely becomes (0, 0, 1), so callers get a unit length even for
// two points that coincide.
McVector Unit(float x, float y, float z)
{
    const float length = std::sqrt(x * x + y * y + z * z);
    return length > 0.00001f ? McVector(x / length, y / length, z / length) : McVector(0.0f, 0.0f, 1.0f);
}

} // namespace

// Replaces pos entirely; the waypoint's own height is dropped, so boss flights stay level.
void GcWindBoss::GetWindPos(McIdentifier id, McPoint3d& pos)
{
    pos = GcCollisionPhysicsGroup::GetStartPosition(id);
    pos.mY = kHoverHeight;
}

void GcWindBoss::FindNearestWP()
{
    GcRuk* hero = Hero();
    if (!hero)
        return;
    // A waypoint 5000 or more away is not considered. If none is nearer, the previous choice
    // stands; on a tie the lower number wins.
    float best = 5000.0f;
    McIdentifier candidate = mNearestWP;
    for (MtULong n = 0; n <= 8; ++n) {
        McPoint3d at;
        GetWindPos(McIdentifier(kFirstWaypoint + n), at);
        const float d = MrDistanceBetweenPoints(at, hero->mMoveInterpreter->mPosition, true);
        if (d < best) {
            best = d;
            candidate = McIdentifier(kFirstWaypoint + n);
        }
    }
    // Only a changed choice asks for a new aim. The cyclone starts with kNoIdentifier here, so the
    // first waypoint found counts as a change.
    if (candidate != mNearestWP) {
        mNearestWP = candidate;
        mInitCheat = true;
    }
}

// Needs two kinds of call: one with init to fix the direction, which moves nothing and answers
// false, then one per pass to fly. The later calls trust mMoveVector, so a new target without a
// new init would be missed.
bool GcWindBoss::MoveTo(double step, McIdentifier id, float speed, bool init)
{
    if (!mMoveInterpreter)
        return false;
    McPoint3d cur = mMoveInterpreter->mPosition;
    McPoint3d target;
    GetWindPos(id, target);
    const float distance = MrDistanceBetweenPoints(cur, target, true);
    if (init) {
        mMoveVector = McVector(target.mX - cur.mX, 0.0f, target.mZ - cur.mZ);
        if (distance > 0.0f)
            mMoveVector = Unit(mMoveVector.mX, 0.0f, mMoveVector.mZ);
        return false;
    }
    const float s = speed * float(step);
    // Closer than one step, the boss is put exactly on the target, so it cannot overshoot and fly
    // on. At speed 40 and a step of 0.05 that distance is 2.
    if (distance < s) {
        SetPosition(target);
        return true;
    }
    cur.mX += mMoveVector.mX * s;
    cur.mZ += mMoveVector.mZ * s;
    SetPosition(cur);
    return false;
}

// Moves the hero toward a bone at 100 per unit of time and answers true on arrival. The target may
// move between calls, so the direction is worked out each time, unlike in MoveTo.
bool GcWindBoss::MoveRukTo(double step, const McPoint3d& target)
{
    GcRuk* hero = Hero();
    if (!hero)
        return true;
    McPoint3d at = hero->mMoveInterpreter->mPosition;
    const float d = MrDistanceBetweenPoints(at, target, true);
    if (d <= 0.0f)
        return true;
    const McVector u = Unit(target.mX - at.mX, target.mY - at.mY, target.mZ - at.mZ);
    const float s = 100.0f * float(step);
    if (d < s) {
        hero->SetPosition(target);
        return true;
    }
    // The steps change x and z only; the hero takes the bone's height when he is placed on it at
    // the end.
    at.mX += u.mX * s;
    at.mZ += u.mZ * s;
    hero->SetPosition(at);
    return false;
}

void GcWindBoss::Laugh(bool loop)
{
    Play(McIdentifier(MrFourCC("wi03")));
    GcStaticSoundsPtrArray::PlayTableSound(923, loop, false);
}

// mBoneNum counts from 1 and the table from 0, so 1 gives "Dummy14" and 15 gives "Dummy01". For 0,
// 16 and 17 the last index stays.
void GcWindBoss::GetBoneIdx()
{
    if (mBoneNum >= 1 && mBoneNum <= 15)
        mBoneIdx = GetPreReorderBoneIndex(Hash(kRide[mBoneNum - 1]));
}

// Runs in two parts. The first pass clears mNeedsIntro, which closes that branch; after more than
// 2.0 the looping laugh starts once, and the state then holds until IntroFinished.
void GcWindBoss::Intro()
{
    if (mNeedsIntro) {
        mHealthMeter.InitMeter(int(mLife));
        Play(McIdentifier(MrFourCC("wi07")));
        GcStaticSoundsPtrArray::PlayTableSound(925, false, false);
        mNeedsIntro = false;
        mMoveTimer = 0.0;
        mInitStage = true;
        if (GcRuk* hero = Hero()) {
            // The hero loses his input, his animation and his speed together, so he does not slide
            // on during the introduction. IntroFinished gives the input back.
            hero->SetInputState(kNoInput);
            hero->mMoveInterpreter->ForceAnim(kIdleSlot);
            if (hero->mMotionSystem)
                hero->mMotionSystem->SetVelocity(0.0f, 0.0f, 0.0f);
        }
        GcHudDirector::Show(mBossText1);
        GcHudDirector::Show(mBossText2);
        PlayMusic();
    } else if (mInitStage && mMoveTimer > 2.0) {
        Laugh(true);
        mInitStage = false;
    }
}

void GcWindBoss::Delay()
{
    if (mInitStage) {
        Laugh(false);
        mMoveTimer = 0.0;
        mInitStage = false;
    } else if (mMoveTimer > 2.0) {
        mState = WE_Throw;
        mInitStage = true;
    }
}

void GcWindBoss::MoveToThrow(double step)
{
    if (mInitStage) {
        Play(McIdentifier(MrFourCC("wi02")));
        mMoveTimer = 0.0;
        MoveTo(step, kCentre, 15.0f, true);
        mInitStage = false;
    } else if (MoveTo(step, kCentre, 15.0f, false)) {
        mInitStage = true;
        mState = WE_Throw;
    }
}

void GcWindBoss::Throw()
{
    FaceRuk();
    if (mInitStage) {
        Play(McIdentifier(MrFourCC("wi05")));
        GcStaticSoundsPtrArray::PlayTableSound(920, false, false);
        mMoveTimer = 0.0;
        mCheckAnimTime = true;
        mInitStage = false;
    } else if (mCheckAnimTime && mMoveTimer > 0.83) {
        // Without the launching bone nothing leaves, but the throw keeps its time.
        McPoint3d from;
        if (GetBonePosition(Hash("Dummy26"), &from) && mProjectile[mProjIdx])
            mProjectile[mProjIdx]->LaunchFrom(from.mX, from.mY, from.mZ);
        // Goes from 8 back to 0, so a projectile is used again only after the other eight have had
        // their turn.
        mProjIdx = MtUInt8((mProjIdx + 1) % mProjMax);
        mCheckAnimTime = false;
    } else if (mMoveTimer > 1.0) {
        mInitStage = true;
    }
}

// The recoil takes no life; only Fall does. It leads into the first cyclone.
void GcWindBoss::TakeDamage()
{
    if (mInitStage) {
        Play(McIdentifier(MrFourCC("wi06")));
        GcStaticSoundsPtrArray::PlayTableSound(922, false, false);
        mMoveTimer = 0.0;
        mInitStage = false;
    } else if (mMoveTimer > 1.0) {
        mInitStage = true;
        mState = WE_Cyclone_1;
        // Tells CyclonePattern to run its set-up on its first pass; Rise and Angry raise it on the
        // way to the second cyclone.
        mCheckAnimTime = true;
    }
}

void GcWindBoss::Cyclone(double step, bool first)
{
    // The range test guards the table index: three lives use kPatterns[2], one life kPatterns[0].
    if (mLife >= 1 && mLife <= 3)
        CyclonePattern(step, first, kPatterns[mLife - 1]);
    // Comes after the pattern step on purpose: when that step has just ended the cyclone, PullFenu
    // sees the new state and lets the hero go.
    PullFenu(step);
}

void GcWindBoss::CyclonePattern(double step, bool first, const std::array<MtUInt8, 5>& pattern)
{
    ShowEmitters(true);
    // The set-up pass leaves mInitStage as the previous state set it, true, so the next pass aims
    // the first leg before flying.
    if (mCheckAnimTime) {
        Play(McIdentifier(MrFourCC("wi03")));
        // A table without the positioned sound keeps the cyclone silent.
        if (Gc3DSound* sound = GcStaticSoundsPtrArray::GetTableSoundPtr(kCycloneSound)) {
            sound->SyncToCharacter(mControllerID);
            sound->SetMinDistance(10.0f);
            sound->SetMaxDistance(15.0f);
        }
        GcStaticSoundsPtrArray::PlayTableSound(kCycloneSound, true, false);
        mBoneIdx = GetPreReorderBoneIndex(Hash("Dummy14"));
        // The ride starts over here, including the boneNum that a cyclone cut short left standing.
        mBoneNum = 0;
        mPullStrength = 1.0f;
        mNearestWP = kNoIdentifier;
        mMoveTimer = 0.0;
        mCheckAnimTime = false;
        mStage = 0;
        mTurnRate = 1200.0f;
        return;
    }
    // With the five legs done the boss flies back to the centre. The first cyclone then ends in
    // the taunt, where it can be hit, and the second goes back to throwing.
    if (mStage >= 5) {
        if (MoveTo(step, kCentre, 40.0f, mInitStage)) {
            mState = first ? WE_Taunt : WE_MoveToThrow;
            mInitStage = true;
            mTurnRate = 180.0f;
            mTurnAngle = 0.0f;
            mTurnLeft = true;
            GcStaticSoundsPtrArray::StopTableSound(kCycloneSound);
        } else {
            mInitStage = false;
        }
        return;
    }
    if (!mInPlay) {
        FindNearestWP();
        // The answer is the next pass's init flag: false while flying, true on arrival, so the
        // boss aims again once it reaches the waypoint. FindNearestWP raises the flag earlier when
        // the hero's nearest waypoint changes.
        mInitCheat = MoveTo(step, mNearestWP, 40.0f, mInitCheat);
        // While the hero stays outside, the pull grows by 0.01 per pass, not per unit of time:
        // from 1.0 it takes about a hundred passes to double. The tour's mStage waits meanwhile.
        if (mPullStrength < 2.0f)
            mPullStrength += 0.01f;
    } else if (MoveTo(step, McIdentifier(kFirstWaypoint + pattern[mStage]), 40.0f, mInitStage)) {
        ++mStage;
        mInitStage = true;
    } else {
        mInitStage = false;
    }
    // Set again on each flying pass and used with the rate 1200 from the set-up; the end of the
    // tour puts angle and rate back.
    mTurnAngle = 180.0f;
    mTurnLeft = true;
}

// Gives back the kMoves bit and, if asked, makes the hero react. The ignored collisions are not
// touched here; the callers in PullFenu lift them.
void GcWindBoss::FreeHero(bool react)
{
    GcRuk* hero = Hero();
    if (!hero)
        return;
    if (hero->mMotionSystem)
        hero->mMotionSystem->mMS_Flags |= kMoves;
    if (react)
        hero->React(0, 150, mControllerID, 2.0f);
}

void GcWindBoss::PullFenu(double step)
{
    GcRuk* hero = Hero();
    if (!hero)
        return;
    // The cyclone takes the hero off whatever it hangs on.
    hero->LeaveVine();
    if (hero->IsHanging() || hero->IsPullingUp()) {
        if (hero->mMotionSystem)
            hero->mMotionSystem->mMS_Flags &= ~kHangBits;
        hero->mMoveInterpreter->ForceAnim(kFallStartSlot);
    }
    // A bone the boss lacks pulls toward the boss itself.
    McPoint3d bone = mMoveInterpreter ? mMoveInterpreter->mPosition : McPoint3d();
    // The bounds test covers an index that names no bone of this boss. The matrix's fourth row
    // holds the bone's position.
    if (mBoneIdx < mMatrixList.size()) {
        const McFastMatrix& m = mMatrixList[mBoneIdx];
        bone = McPoint3d(m._41, m._42, m._43);
    }
    const McPoint3d at = hero->mMoveInterpreter->mPosition;
    if (mBoneNum == 0) {
        const float d = MrDistanceBetweenPoints(bone, at, false);
        if (d >= 4.0f && d <= 100.0f) {
            // The pull grows as the hero gets nearer and as the boss loses lives. At distance 50,
            // strength 1, three lives and a step of 0.02 it is 2 * 1 * 10 * 0.02 = 0.4; with one
            // life it is 0.48.
            const float f = (100.0f / d) * mPullStrength * float(13 - int(mLife)) * float(step);
            const McVector u = Unit(bone.mX - at.mX, bone.mY - at.mY, bone.mZ - at.mZ);
            hero->SetPosition(McPoint3d(at.mX + u.mX * f, at.mY + u.mY * f, at.mZ + u.mZ * f));
        } else if (d < 4.0f) {
            // Within 4 the hero is caught. Boss and hero must ignore each other from here, or
            // their collision would fight the ride, and his own motion is switched off so that
            // MoveRukTo alone carries him.
            mBoneNum = 1;
            GetBoneIdx();
            if (mMoveInterpreter)
                mMoveInterpreter->AddIgnoreCollisionsWith(kCont1);
            hero->mMoveInterpreter->AddIgnoreCollisionsWith(mControllerID);
            if (hero->mMotionSystem) {
                hero->mMotionSystem->SetVelocity(0.0f, 0.0f, 0.0f);
                hero->mMotionSystem->mMS_Flags &= ~kMoves;
            }
        }
    } else if (mBoneNum <= 15) {
        // Each bone reached leads to the next; after the fifteenth mBoneNum becomes 16 and the
        // following pass releases him.
        if (MoveRukTo(step, bone)) {
            ++mBoneNum;
            GetBoneIdx();
        }
    } else if (mBoneNum == 16) {
        FreeHero(true);
        mBoneNum = 17;
        // Starts the recovery: for 2.0 the hero is neither pulled nor able to collide with the
        // boss, which gives him time to get clear before the pull can begin again.
        mMoveTimer = 0.0;
    } else if (mBoneNum == 17 && mMoveTimer > 2.0) {
        if (mMoveInterpreter)
            mMoveInterpreter->RemoveIgnoreCollisionsWith(kCont1);
        hero->mMoveInterpreter->RemoveIgnoreCollisionsWith(mControllerID);
        mBoneNum = 0;
        mPullStrength = 1.0f;
    }
    // Reached when the tour ends with the hero still caught or recovering. This is the last
    // PullFenu call of that cyclone, so he must get his motion and collisions back now. Past the
    // ride no second reaction is given.
    if (mBoneNum != 0 && mState != WE_Cyclone_1 && mState != WE_Cyclone_2) {
        FreeHero(mBoneNum < 16);
        if (mMoveInterpreter)
            mMoveInterpreter->RemoveIgnoreCollisionsWith(kCont1);
        hero->mMoveInterpreter->RemoveIgnoreCollisionsWith(mControllerID);
    }
}

// The boss's opening for the hero: a hit within these 2.0 starts the push-back, otherwise it
// returns to throwing.
void GcWindBoss::Taunt()
{
    FaceRuk();
    if (mInitStage) {
        Laugh(false);
        mMoveTimer = 0.0;
        mInitStage = false;
    } else if (mMoveTimer > 2.0) {
        mInitStage = true;
        mState = WE_Throw;
    }
}

void GcWindBoss::PushBack()
{
    FaceRuk();
    if (mInitStage) {
        Play(McIdentifier(MrFourCC("wi11")));
        GcStaticSoundsPtrArray::PlayTableSound(kPushSound, true, false);
        mMoveTimer = 0.0;
        mCheckAnimTime = false;
        mInitStage = false;
        return;
    }
    // While mCheckAnimTime is false the boss can be pushed, and Push sets the timer back to 0.
    // Hits less than 1.0 apart therefore keep it going back, until it is 29 from the centre.
    if (!mCheckAnimTime) {
        McPoint3d centre;
        GetWindPos(kCentre, centre);
        const bool tooFar =
            mMoveInterpreter && MrDistanceBetweenPoints(mMoveInterpreter->mPosition, centre, true) >= 29.0f;
        if (mMoveTimer > 1.0 || tooFar) {
            mCheckAnimTime = true;
            mMoveTimer = 0.0;
            Play(McIdentifier(MrFourCC("wi12")));
        }
    } else if (mMoveTimer > 0.73) {
        StopPush();
        mState = WE_MoveToThrow;
        mCheckAnimTime = false;
    }
}

// Called from HandleEvent, once per hit. The boss faces the hero in this state, so going against
// its forward vector drives it away from him, 0.75 at a time and at the same height.
void GcWindBoss::Push()
{
    if (mCheckAnimTime || !mMoveInterpreter)
        return;
    const McVector forward = mMoveInterpreter->GetForwardVector();
    const McVector f = Unit(forward.mX, forward.mY, forward.mZ);
    McPoint3d at = mMoveInterpreter->mPosition;
    at.mX -= f.mX * 0.75f;
    at.mZ -= f.mZ * 0.75f;
    SetPosition(at);
    mMoveTimer = 0.0;
}

// Raises mInitStage for the state that follows; the caller sets mState itself. Ending the looping
// push sound here serves both ways out, a struck target and a push-back that ran out.
void GcWindBoss::StopPush()
{
    mInitStage = true;
    GcStaticSoundsPtrArray::StopTableSound(kPushSound);
}

void GcWindBoss::Fall()
{
    if (mInitStage) {
        Play(McIdentifier(MrFourCC("wi08")));
        GcStaticSoundsPtrArray::PlayTableSound(921, false, false);
        mMoveTimer = 0.0;
        mInitStage = false;
    } else if (mMoveTimer > 1.5) {
        // Only a fall with a life left takes one: the count never wraps.
        if (mLife > 0)
            --mLife;
        mHealthMeter.DecMeter();
        // The boss grows as it weakens: 1.0 with two lives left, 1.25 with one and 1.5 with none.
        SetScale(1.5f - 0.25f * float(mLife));
        mInitStage = true;
        mState = WE_Idle_Under;
    }
}

void GcWindBoss::IdleUnder()
{
    if (mInitStage) {
        Play(McIdentifier(MrFourCC("wi09")));
        mMoveTimer = 0.0;
        // No shadow while it lies under; Rise turns it on again.
        SetShadowType(NO_SHADOW);
        mInitStage = false;
    } else if (mMoveTimer > 2.0) {
        mInitStage = true;
        mState = WE_Rise;
    }
}

void GcWindBoss::Rise()
{
    if (mInitStage) {
        Play(McIdentifier(MrFourCC("wi07")));
        GcStaticSoundsPtrArray::PlayTableSound(925, false, false);
        mMoveTimer = 0.0;
        McPoint3d home;
        GetWindPos(kCentre, home);
        // The boss comes up at the centre, wherever the fall took place.
        SetPosition(home);
        SetOrientation(0.0f);
        SetShadowType(SPRITE_SHADOW);
        mInitStage = false;
    } else if (mMoveTimer > 2.0) {
        mInitStage = true;
        // The last life is checked only here, so a beaten boss still falls and rises once more
        // before it dies.
        mState = mLife == 0 ? WE_Dead : WE_Angry;
        mCheckAnimTime = true;
    }
}

void GcWindBoss::Angry()
{
    if (mInitStage) {
        Play(McIdentifier(MrFourCC("wi10")));
        GcStaticSoundsPtrArray::PlayTableSound(926, false, false);
        mMoveTimer = 0.0;
        mInitStage = false;
    } else if (mMoveTimer > 2.0) {
        mInitStage = true;
        mState = WE_Cyclone_2;
        mCheckAnimTime = true;
    }
}

void GcWindBoss::Dead()
{
    if (mInitStage) {
        Play(McIdentifier(MrFourCC("wi14")));
        GcStaticSoundsPtrArray::PlayTableSound(927, false, false);
        mMdFade = false;
        // Fades the boss out from its present opacity, at -0.5 from full.
        mFadeSpeed = -mTrans * 0.5f;
        mMoveTimer = 0.0;
        mStage = 0;
        if (auto* sinker = dynamic_cast<GcMoveableObj*>(GcAreaDirector::Get(kSinker));
            sinker && sinker->mMoveInterpreter) {
            // 'wat4' sinks by 60 over the same 2.0 that the closing step waits for.
            McPoint3d below = sinker->mMoveInterpreter->mPosition;
            below.mY -= 60.0f;
            sinker->Interpolate(below, 2.0);
        }
        mInitStage = false;
        return;
    }
    // Hiding ends the boss's processing; the stage keeps a boss that is not registered from
    // closing the fight twice.
    if (mStage != 0 || !(mMoveTimer > 2.0))
        return;
    mStage = 1;
    LeaveForTheElder();
}

// The elder is set on the ground below 'wp04' before the talk is forced, and the reward hidden by
// the constructor becomes visible and can be picked up.
void GcWindBoss::InitConversation()
{
    BaseInitConversation();
    PlaceElder(GroundBelow(McIdentifier(MrFourCC("wp04"))));
    ForceElderConversation();
    GcNoLightDirector::Show(kReward, kNoIdentifier);
    GcCollisionPhysicsGroup::TogglePickUpOnOff(kReward, true);
}
