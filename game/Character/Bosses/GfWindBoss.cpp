// The wind boss's construction, reset, events, per-frame dispatch and the script's steps.
#include "Character/Bosses/GfWindBoss.h"

#include "Area/GfGame.h"
#include "Audio/GfStaticSoundsPtrArray.h"
#include "Character/Bosses/GfBossArena.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfHudDirector.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Object/Collision/GfCollisionSystem.h"
#include "Object/Events/GfCollisionEvent.h"
#include "Object/Events/GfEventManager.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "ProjectilesAndTools/Projectiles/GfBossProjectile.h"
#include "overlay/Particles/GfEmitter.h"
#include "render/MfDrawableModel.h"

namespace {

// Hitting one of these while driven back costs the boss a life; 'wat4' below is not among them and
// only sinks at the boss's death.
constexpr McIdentifier kTargets[] = {McIdentifier(MrFourCC("wat1")), McIdentifier(MrFourCC("wat2")),
                                     McIdentifier(MrFourCC("wat3"))};
constexpr McIdentifier kSinker{MrFourCC("wat4")};
constexpr McIdentifier kArena{MrFourCC("tb01")};
constexpr McIdentifier kReward{MrFourCC("ar00")};
constexpr McIdentifier kCentre{MrFourCC("wp00")};

bool IsTarget(McIdentifier id)
{
    return id == kTargets[0] || id == kTargets[1] || id == kTargets[2];
}

// A data word of an emitter's block; nothing beyond it.
void SetWord(GcEmitter* emitter, MtULong word, MtULong value)
{
    if (emitter && word < emitter->GetDataWords())
        emitter->Data()[word] = value;
}

} // namespace

GcWindBoss::GcWindBoss(McIdentifier elderID)
    : GcBaseBoss("wind", kWindBossID, elderID, 2, "Root/Data/Sounds/MusicFenuTheme.mp3", kNoInput)
{
    // Comes before the event registrations, so a boss without a model throws before the event
    // manager is given a pointer to it.
    RequireModel();
    Reset();
    GcEventManager::RegisterHandler(this, kCollisionEventType, mID);
    // The second registration is for the hero's collisions: HandleEvent learns from them whether
    // he is inside the arena box. CleanUp has to remove the same two pairs.
    GcEventManager::RegisterHandler(this, kCollisionEventType, kCont1);
    for (MtUInt8 i = 0; i < mProjMax; ++i) {
        // Adding i steps the last character of the name, so the nine projectiles are 'bpj0' to
        // 'bpj8'. Throw uses them in turn.
        mProjectile[i] = new GcBossProjectile(McIdentifier(MrFourCC("bpj0") + i), kSpriteProj);
        mProjectile[i]->Setup("Root/Data/art/SpriteAnims/flyindebris", "flyingdebris", 100.0f, 24, 3.0f,
                              0.55f, 40.0f);
    }
    if (GcMoveableObj* sinker = GrBossArenaObject(kSinker);
        sinker && sinker->mCollisionPhysics && sinker->mCollisionPhysics->mSystemArray[0])
        sinker->mCollisionPhysics->mSystemArray[0]->mEnabled = false;
    // The ignoring is set on both sides, target against hero and hero against target, so the
    // targets do not block him. The boss still collides with them, which the push-back depends on.
    for (const McIdentifier target : kTargets) {
        if (GcMoveableObj* object = GrBossArenaObject(target))
            object->mMoveInterpreter->AddIgnoreCollisionsWith(kCont1);
        if (GcGame::sRuk && GcGame::sRuk->mMoveInterpreter)
            GcGame::sRuk->mMoveInterpreter->AddIgnoreCollisionsWith(target);
    }
    // The reward stays hidden and cannot be picked up until InitConversation undoes both calls
    // after the fight.
    GcNoLightDirector::Hide(kReward, kNoIdentifier);
    GcCollisionPhysicsGroup::TogglePickUpOnOff(kReward, false);
    mpEmitter1 = GcEmitter::Create(46);
    mpEmitter2 = GcEmitter::Create(47);
    mpEmitterPull = GcEmitter::Create(48);
    for (GcEmitter* emitter : {mpEmitter1, mpEmitter2, mpEmitterPull})
        emitter->Set(kZeroPoint3d, true, nullptr);
    // The emitters' blocks differ in layout: the boss's identifier belongs in word 21, 17 or 29,
    // and the pull emitter also takes the hero's in word 28.
    SetWord(mpEmitter1, 21, kWindBossID.mIdentifier);
    SetWord(mpEmitter2, 17, kWindBossID.mIdentifier);
    SetWord(mpEmitterPull, 28, kCont1.mIdentifier);
    SetWord(mpEmitterPull, 29, kWindBossID.mIdentifier);
    // Reset ran above while the emitter pointers were still null, so its own call changed nothing
    // and the new emitters are switched off here.
    ShowEmitters(false);
}

GcWindBoss::~GcWindBoss()
{
    for (GcEmitter** emitter : {&mpEmitter1, &mpEmitter2, &mpEmitterPull})
        if (*emitter)
            GcEmitter::Release(emitter, true);
    mHealthMeter.Remove();
}

void GcWindBoss::CleanUp()
{
    GcBaseBoss::CleanUp();
    GcEventManager::RemoveHandler(this, kCollisionEventType, mID);
    GcEventManager::RemoveHandler(this, kCollisionEventType, kCont1);
}

GcWindBoss* GcWindBoss::GetWindBoss()
{
    // The cast also gives null when the object registered under this identifier is of another
    // class.
    return dynamic_cast<GcWindBoss*>(GcModelDirector::Get(kWindBossID));
}

void GcWindBoss::Play(McIdentifier animation)
{
    if (!mMoveInterpreter)
        return;
    mMoveInterpreter->mSplitAnimationID = animation;
    mMoveInterpreter->mSplitTime = 0.01;
}

void GcWindBoss::Reset()
{
    // The range takes in the laugh 923 and the cyclone 924, which can be looping and would play on
    // after the reset.
    for (MtULong sound = 920; sound <= 925; ++sound)
        GcStaticSoundsPtrArray::StopTableSound(sound);
    if (mNeedsIntro)
        Play(McIdentifier(MrFourCC("wi09")));
    else if (mMoveInterpreter)
        mMoveInterpreter->ForceAnim(kIdleSlot);
    // Process has no step for WE_Idle, so the boss waits here until Start.
    mState = WE_Idle;
    mLife = 3;
    mHealthMeter.Reset();
    mInitStage = true;
    McPoint3d home = mMoveInterpreter ? mMoveInterpreter->mPosition : McPoint3d();
    GetWindPos(kCentre, home);
    SetPosition(home);
    SetOrientation(0.0f);
    // The same size that Fall's formula gives for three lives: 1.5 - 0.25 * 3 = 0.75.
    SetScale(0.75f);
    mMoveTimer = 0.0;
    mTurnAngle = 0.0f;
    mTurnRate = 180.0f;
    mCheckAnimTime = false;
    mInPlay = false;
    mInitCheat = false;
    mProjIdx = 0;
    // A target used up in the last fight has been faded out, and HandleEvent ignores one with no
    // opacity left. The fade is stopped and full opacity given back to both the object and its
    // model.
    for (const McIdentifier target : kTargets) {
        auto* object = dynamic_cast<GcMoveableObj*>(GcAreaDirector::Get(target));
        if (!object)
            continue;
        object->mAdFade = false;
        object->mFadeSpeed = 0.0f;
        object->mTrans = 1.0f;
        if (object->mpModel)
            object->mpModel->SetTransparency(1.0f);
    }
    ResetEmitters();
}

void GcWindBoss::Start()
{
    if (mMoveInterpreter)
        mMoveInterpreter->ForceAnim(kIdleSlot);
    mMoveTimer = 0.0;
    // Intro clears mNeedsIntro on its first pass, so a later Start, after a Reset, goes through
    // the short delay instead.
    mState = mNeedsIntro ? WE_Intro : WE_Delay;
}

// Intro never leaves its state by itself; this call does it. It also undoes what Intro set up: the
// hero's lost input, the two boss texts and the looping laugh 923.
void GcWindBoss::IntroFinished()
{
    mMoveTimer = 0.0;
    mState = WE_Throw;
    mInitStage = true;
    if (GcGame::sRuk)
        GcGame::sRuk->SetInputState(kNormalInput);
    GcHudDirector::Hide(mBossText1);
    GcHudDirector::Hide(mBossText2);
    GcStaticSoundsPtrArray::StopTableSound(923);
}

bool GcWindBoss::HandleEvent(GcEvent* event)
{
    // Holds a reference to the boss until the function returns, so handling the event cannot
    // destroy it midway.
    const McAutoRefPtr<GcWindBoss> self(this);
    if (event->mEventType == kProjectileHitEventType && event->mEventObject == mControllerID) {
        if (mState == WE_Throw || mState == WE_Taunt) {
            // Relies on the order of the enum: WE_Throw (4) becomes WE_TakeDamage (5) and WE_Taunt
            // (7) becomes WE_PushBack (8).
            mState = GeWindState(mState + 1);
            mInitStage = true;
        }
        // Not an else: the hit that turns a taunt into the push-back also gives the first push.
        if (mState == WE_PushBack)
            Push();
    } else if (event->mEventType == kCollisionEventType) {
        const auto* collision = static_cast<GcCollisionEvent*>(event);
        if (event->mEventObject == mControllerID && IsTarget(collision->mObjectCollided)) {
            auto* target = dynamic_cast<GcMoveableObj*>(GcAreaDirector::Get(collision->mObjectCollided));
            // The state test lets one push-back cost one life at most, since the first contact
            // moves on to WE_Fall and a second no longer matches.
            if (target && target->mTrans > 0.0f && mState == WE_PushBack) {
                mState = WE_Fall;
                StopPush();
                target->mAdFade = false;
                // The speed is negative to fade out and scaled by the present opacity: a full
                // target, 1.0, gets -0.5.
                target->mFadeSpeed = -target->mTrans * 0.5f;
            }
        } else if (event->mEventObject == kCont1 && collision->mObjectCollided == kArena) {
            const bool wasInPlay = mInPlay;
            // Any collision type but entering counts as having left the box.
            mInPlay = collision->mCollisionType == kEnterTriggerBoxCollision;
            if (wasInPlay && !mInPlay)
                mInitCheat = true;
            // Only the change from outside to inside acts. The cyclone's pull drops back to its
            // base strength, and mInitStage makes the tour aim its current leg afresh from
            // wherever the chase took the boss.
            if (!wasInPlay && mInPlay) {
                mPullStrength = 1.0f;
                mInitStage = true;
            }
        }
    }
    return true;
}

bool GcWindBoss::Process(double time, double step)
{
    const McAutoRefPtr<GcWindBoss> self(this);
    const bool result = GcBaseBoss::Process(time, step);
    mMoveTimer += step;
    // The states start their own waits from 0 and wait 2.0 at most; the wrap keeps the count small
    // while a state sits without one.
    if (mMoveTimer > 60.0)
        mMoveTimer = 0.0;
    // Off at the start of each pass and on again only from CyclonePattern, so leaving the cyclone
    // by any route ends the effects without further code.
    ShowEmitters(false);
    // One state is stepped per pass. A state that sets mState and mInitStage hands over to the
    // next pass, where the new state runs its opening step.
    switch (mState) {
    case WE_Intro:
        Intro();
        break;
    case WE_Delay:
        Delay();
        break;
    case WE_MoveToThrow:
        MoveToThrow(step);
        break;
    case WE_Throw:
        Throw();
        break;
    case WE_TakeDamage:
        TakeDamage();
        break;
    case WE_Cyclone_1:
        Cyclone(step, true);
        break;
    case WE_Taunt:
        Taunt();
        break;
    case WE_PushBack:
        PushBack();
        break;
    case WE_Fall:
        Fall();
        break;
    case WE_Idle_Under:
        IdleUnder();
        break;
    case WE_Rise:
        Rise();
        break;
    case WE_Angry:
        Angry();
        break;
    case WE_Cyclone_2:
        Cyclone(step, false);
        break;
    case WE_Dead:
        Dead();
        break;
    default:
        break;
    }
    return result;
}

void GcWindBoss::ShowEmitters(bool show)
{
    SetWord(mpEmitter1, 20, show ? 3 : 0);
    // Word 18 exists only in a block of at least 19 words, hence the comparison.
    if (mpEmitter1 && mpEmitter1->GetDataWords() > 18)
        mpEmitter1->SetDataFloat(18, show ? 6.0f : -6.0f);
    SetWord(mpEmitter2, 16, show ? 8 : 0);
    GcRuk* hero = GcGame::sRuk;
    const bool grounded = hero && hero->mMotionSystem && hero->mMotionSystem->IsOnGround();
    // The pull effect shows only while the hero stands on the ground, so it can go out and come
    // back during one cyclone.
    SetWord(mpEmitterPull, 27, show && grounded ? 32 : 0);
}
