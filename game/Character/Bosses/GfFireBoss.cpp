// The fire boss's construction, its events, its pillars and its per-frame dispatch.
#include "Character/Bosses/GfFireBoss.h"

#include "Area/GfGame.h"
#include "Audio/GfStaticSoundsPtrArray.h"
#include "Character/Bosses/GfBossArena.h"
#include "Character/GfScriptEvents.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Object/Events/GfCombatHitEvent.h"
#include "Object/Events/GfEventManager.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "ProjectilesAndTools/Projectiles/GfBossProjectile.h"
#include "overlay/Particles/GfEmitter.h"
#include "render/MfDrawableModel.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"

namespace {

// The pillar identifiers must stay consecutive numbers: SpikeID adds an index to the first,
// IsSpike tests the range, and the event handler subtracts the first to get the index back.
constexpr MtULong kFirstSpike = MrFourCC("tip1");
constexpr MtULong kLastSpike = MrFourCC("tip6");
constexpr McIdentifier kAllObjects{MrFourCC("aevO")};
constexpr McIdentifier kAmmo{MrFourCC("am00")};
constexpr McIdentifier kHeroSplit{MrFourCC("t036")};
constexpr MtULong kShatterSound = 1050;
constexpr MtULong kShatterEmitter = 39;
constexpr MtULong kFlameJetEmitter = 49;
constexpr float kSunkDepth = 100.0f;

// Takes an index from 0 to 5, so index 2 gives 'tip3'. Spike positions such as mCurSpikePos count
// from 1 instead.
McIdentifier SpikeID(size_t spike)
{
    return McIdentifier(kFirstSpike + MtULong(spike));
}

bool IsSpike(McIdentifier id)
{
    return id.mIdentifier >= kFirstSpike && id.mIdentifier <= kLastSpike;
}

} // namespace

GcFireBoss::GcFireBoss(McIdentifier elderID)
    : GcBaseBoss("drag", kFireBossID, elderID, 2, "Root/Data/Sounds/MusicVaskTheme.mp3", kNoInput)
{
    RequireModel();
    // This reset runs before the pillars' start positions are recorded below. While mNeedsIntro
    // holds it returns before touching the arena, so it places no pillar at an unset position.
    Reset();
    SetScale(1.5f);
    // Pairs with the StopCheckAnimDone in CleanUp; mWatchesHeroSplit starts true to record that
    // this watch is open.
    GcCharacterMoveInterpreter::CheckAnimDone(kHeroSplit);
    GcEventManager::RegisterHandler(this, kCollisionEventType, kFireBossID);
    GcEventManager::RegisterHandler(this, kCombatHitEventType, kAllObjects);
    GcEventManager::RegisterHandler(this, kProjectileHitEventType, kCont1);
    for (size_t i = 0; i < mSpike.size(); ++i) {
        const McIdentifier id = SpikeID(i);
        // The handler is registered even when the arena lacks the pillar, which keeps the
        // registrations matched one for one by the removals in CleanUp.
        GcEventManager::RegisterHandler(this, kProjectileHitEventType, id);
        mSpike[i] = GtFireSpike{};
        GcMoveableObj* pillar = GrBossArenaObject(id);
        if (!pillar)
            continue;
        pillar->SetMyTargetingFlags(2);
        if (pillar->mMotionSystem)
            pillar->mMotionSystem->mLocalGravity = 182.4f;
        // The standing position is the reference for sinking, shattering, returning and resetting
        // the pillar, so it has to be read before anything moves it.
        mSpike[i].mStartPos = pillar->mMoveInterpreter->mPosition;
        if (pillar->mCollisionPhysics)
            pillar->mCollisionPhysics->mFlags |= 0x80;
        if (GcGame::sRuk && GcGame::sRuk->mMoveInterpreter)
            GcGame::sRuk->mMoveInterpreter->AddIgnoreCollisionsWith(id);
    }
    for (MtUInt8 i = 0; i < mProjMax; ++i) {
        // The identifiers run from 'bpj0' to 'bpj8'. SpitStage cycles through these nine objects
        // instead of creating one per shot.
        mProjectile[i] = new GcBossProjectile(McIdentifier(MrFourCC("bpj0") + i), kSpriteProj);
        mProjectile[i]->Setup("Root/Data/art/SpriteAnims/FireBall", "firebll", 100.0f, 1, 6.0f, 0.75f, 50.0f);
    }
    mpEmitter = GcEmitter::Create(kFlameJetEmitter);
    mpEmitter->Set(McPoint3d(0.0f, 0.0f, 0.0f), true, nullptr);
    // The emitter exists for the boss's whole life and only its output is switched, so it starts
    // hidden until emitter event 101 shows it.
    ShowEmitters(false);
}

// The boss owns the flame jet's emitter through a plain pointer, so it has to be released here by
// hand.
GcFireBoss::~GcFireBoss()
{
    if (mpEmitter)
        GcEmitter::Release(&mpEmitter, true);
    mHealthMeter.Remove();
}

// Undoes the constructor's registrations with the same type and object pairs. A handler added
// there needs its removal here, or the event manager keeps an entry for a boss that has been
// cleaned up.
void GcFireBoss::CleanUp()
{
    GcBaseBoss::CleanUp();
    // A boss that never dropped still watches the hero's animation: the watch goes with it.
    if (mWatchesHeroSplit)
        GcCharacterMoveInterpreter::StopCheckAnimDone(kHeroSplit);
    // Clearing the flag keeps a second clean-up from stopping the watch again.
    mWatchesHeroSplit = false;
    GcNoLightDirector::Remove(kAmmo, kNoIdentifier);
    GcCollisionPhysicsGroup::RemovePickUp(kAmmo);
    GcEventManager::RemoveHandler(this, kCollisionEventType, kFireBossID);
    GcEventManager::RemoveHandler(this, kCombatHitEventType, kAllObjects);
    GcEventManager::RemoveHandler(this, kProjectileHitEventType, kCont1);
    for (size_t i = 0; i < mSpike.size(); ++i)
        GcEventManager::RemoveHandler(this, kProjectileHitEventType, SpikeID(i));
}

GcFireBoss* GcFireBoss::GetFireBoss()
{
    return dynamic_cast<GcFireBoss*>(GcModelDirector::Get(kFireBossID));
}

void GcFireBoss::TellHeroHit(MtLong force) const
{
    if (GcGame::sVM)
        GcGame::sVM->Call("OnEvent", CreateVariant(GeScriptEvents(40)), CreateVariant(force),
                          CreateVariant(kFireBossID.mIdentifier));
}

bool GcFireBoss::HandleEvent(GcEvent* event)
{
    // The script the event reaches may let the boss go.
    const McAutoRefPtr<GcFireBoss> self(this);
    if (event->mEventType == kProjectileHitEventType) {
        if (event->mEventObject == kFireBossID) {
            if (mLife == 0 && mLife2 > 0 && mCanHitMe && --mLife2 == 0) {
                mInitState = true;
                mState = FE_Dead;
                mCanHitMe = false;
            }
        } else if (IsSpike(event->mEventObject)) {
            HitSpike(event->mEventObject.mIdentifier - kFirstSpike);
        } else if (event->mEventObject == kCont1) {
            TellHeroHit(1);
        }
    } else if (event->mEventType == kCollisionEventType) {
        const auto* collision = static_cast<GcCollisionEvent*>(event);
        // mCanHitMe is raised by the spit and the taunt, so the step to the next value turns
        // FE_Attack into FE_React and FE_Taunt into FE_Tail. Reordering the enum would change
        // both. Clearing the flag stops a lasting contact from advancing the state again on the
        // next event.
        if (mCanHitMe && event->mEventObject == kFireBossID && IsSpike(collision->mObjectCollided)) {
            mInitState = true;
            mState = GeFireState(mState + 1);
            mCanHitMe = false;
            // Once a move stage has done its entry step, mCurSpikePos already names the
            // destination although the glide has not begun. Going back to the last position makes
            // the reaction use the perch the boss is still at: leaving 5 by 3 had set 2, and this
            // restores 5.
            if (mStage == 1 || mStage == 4)
                mCurSpikePos = mLastSpikePos;
            ShatterSpike(collision->mObjectCollided.mIdentifier - kFirstSpike);
        }
    } else if (event->mEventType == kCombatHitEventType) {
        const auto* hit = static_cast<GcCombatHitEvent*>(event);
        // The strike must land on the hero's object while the boss is knocked out; Hit then drops
        // those that fall within a running flash.
        if (hit->mObjectCollided == kCont1 && InRange() && mState == FE_Knockout)
            Hit();
    }
    return true;
}

// With a life of 2 the first hit only lowers it to 1; the second reaches 0, sinks the pillar and
// starts its timer. Later hits find a life of 0 and return, so they neither restart the timer nor
// sink it again.
void GcFireBoss::HitSpike(size_t spike)
{
    GtFireSpike& s = mSpike[spike];
    if (s.mLife <= 0 || --s.mLife > 0)
        return;
    if (GcMoveableObj* pillar = GrBossArenaObject(SpikeID(spike))) {
        McPoint3d sunk = s.mStartPos;
        sunk.mY -= kSunkDepth;
        pillar->Interpolate(sunk, 2.0);
    }
    s.mTimer = 0.0;
}

// Makes the pillar vanish at once, where HitSpike lets it glide down. A pillar that is already
// fully transparent is left alone, so the sound and the effect play once.
void GcFireBoss::ShatterSpike(size_t spike)
{
    GcMoveableObj* pillar = GrBossArenaObject(SpikeID(spike));
    if (!pillar || !(pillar->mTrans > 0.0f))
        return;
    GcStaticSoundsPtrArray::PlayTableSound(kShatterSound, false, false);
    pillar->mFadeSpeed = 0.0f;
    pillar->mTrans = 0.0f;
    if (pillar->mpModel)
        pillar->mpModel->SetTransparency(0.0f);
    pillar->mAdFade = true;
    // A pillar shot down just before may still be sinking; its interpolation has to end first or
    // it would go on moving the pillar after the placement.
    pillar->mMoveInterpreter->CancelInterpolate();
    McPoint3d sunk = mSpike[spike].mStartPos;
    sunk.mY -= kSunkDepth;
    GrBossArenaPlace(*pillar, sunk);
    GcAreaDirector::CreateEmitter(kShatterEmitter, sunk.mX, sunk.mY, sunk.mZ);
}

void GcFireBoss::ReturnSpike(size_t spike)
{
    GtFireSpike& s = mSpike[spike];
    if (GcMoveableObj* pillar = GrBossArenaObject(SpikeID(spike))) {
        pillar->mMoveInterpreter->CancelInterpolate();
        GrBossArenaPlace(*pillar, s.mStartPos);
        // mAdFade marks a pillar that was shattered. It comes back fully transparent and fades in,
        // while one that merely sank reappears as it is.
        if (pillar->mAdFade) {
            pillar->mTrans = 0.0f;
            pillar->mFadeSpeed = 1.0f;
            if (pillar->mpModel)
                pillar->mpModel->SetTransparency(0.0f);
        }
    }
    s.mLife = 2;
    // The negative value stops the count in Process, and the life of 2 lets the pillar be shot
    // down again.
    s.mTimer = -1.0;
}

bool GcFireBoss::Process(double time, double step)
{
    // Keeps the boss alive to the end of the pass, because the timers and the state step below
    // still use it after the base's pass.
    const McAutoRefPtr<GcFireBoss> self(this);
    const bool result = GcBaseBoss::Process(time, step);
    mMoveTimer += step;
    // The timer starts over past 60, far above the longest wait in the attack handlers, 5.5.
    if (mMoveTimer > 60.0)
        mMoveTimer = 0.0;
    for (size_t i = 0; i < mSpike.size(); ++i) {
        // The threshold lies between the two meanings of the timer: -1 stands and is skipped, 0
        // has just gone down and counts. The pillar returns on the first frame that takes the sum
        // above 30.
        if (mSpike[i].mTimer > -0.1) {
            mSpike[i].mTimer += step;
            if (mSpike[i].mTimer > 30.0)
                ReturnSpike(i);
        }
    }
    switch (mState) {
    case FE_Drop:
        DropState();
        break;
    case FE_Intro:
        IntroState();
        break;
    case FE_Delay:
        DelayState();
        break;
    case FE_Attack:
        AttackState(step);
        break;
    case FE_React:
        ReactState();
        break;
    case FE_Knockout:
        KnockoutState();
        break;
    case FE_Mow:
        MowState();
        break;
    case FE_Taunt:
        TauntState();
        break;
    case FE_Tail:
        TailState();
        break;
    case FE_Dead:
        DeadState();
        break;
    default:
        break;
    }
    return result;
}

// Only records the request in the move interpreter; without an interpreter it is dropped, while
// the state's own timing goes on.
void GcFireBoss::RequestAnimation(McIdentifier animation, double splitTime)
{
    if (!mMoveInterpreter)
        return;
    mMoveInterpreter->mSplitAnimationID = animation;
    mMoveInterpreter->mSplitTime = splitTime;
}
