// The hydra boss's construction, reset, hit events, per-frame dispatch, turning and the elder's
// entrance.
#include "Character/Bosses/GfHydraBoss.h"

#include "Area/GfGame.h"
#include "Character/Bosses/GfBossTarget.h"
#include "Character/Looks/GfMask.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfModelDirector.h"
#include "Object/Collision/GfCollisionSystem.h"
#include "Object/Events/GfEventManager.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "foundation/MfIdentifier.h"

#include <cmath>

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr McIdentifier kElderStart{MrFourCC("str0")};

// The order in which the boss makes its targets.
constexpr GeHydraHead kHeads[] = {HYD_Left, HYD_Middle, HYD_Right};

bool IsTarget(McIdentifier id)
{
    for (const GeHydraHead head : kHeads)
        if (id == GcHydraBoss::HeadOf(head)->mTarget)
            return true;
    return false;
}

// Puts the two letters in the top bytes and i in the lower half: ball 3 is 0x68700003. i must stay
// below 65536 or it would spill into the letters.
McIdentifier WaterballID(int i)
{
    return McIdentifier(MtULong('h') << 24 | MtULong('p') << 16 | MtULong(i));
}

} // namespace

GcHydraBoss::GcHydraBoss(McIdentifier elderID)
    : GcBaseBoss("hydr", kHydraBossID, elderID, 1, "Root/Data/Sounds/MusicTechnoSnowboard.mp3", kNoInput)
{
    // First, because a boss without a model ends here with an exception; the destructor would then
    // not run, and handlers registered by that point would stay behind.
    RequireModel();
    SetPosition(77.0f, 0.0f, 10.0f);
    SetScale(1.5f);
    for (int i = 0; i < kProjMax; ++i) {
        mProj[i] = new GcBossProjectile(WaterballID(i), kSpriteProj);
        mProj[i]->Setup("Data/Art/SpriteAnims/Waterball", "waterball_2_", 200.0f, 17, 3.0f, 0.5f, 100.0f);
    }
    Reset();
    mTurnRate = 90.0f;
    for (const GeHydraHead head : kHeads) {
        const GtHydraHead& h = *HeadOf(head);
        const McIdentifier bone(MrHashString(_McBaseString(h.mBone)));
        AddBossTarget(h.mTarget, bone.mIdentifier, false);
        // Worn for a moment so that mCurMask is this target and can be attached to its bone; the
        // switch after the loop takes the last one off.
        SwitchMask(h.mTarget);
        if (mCurMask)
            GrAttachBossTarget(*this, *mCurMask, bone);
        GcEventManager::RegisterHandler(this, kProjectileHitEventType, h.mTarget);
    }
    SwitchMask(kNoIdentifier);
    PlayMusic();
    mHealthMeter.InitMeter(int(mLife));
}

GcHydraBoss::~GcHydraBoss()
{
    for (const auto& ball : mProj)
        if (ball)
            ball->Cleanup();
    for (const GeHydraHead head : kHeads)
        GcEventManager::RemoveHandler(this, kProjectileHitEventType, HeadOf(head)->mTarget);
    mHealthMeter.Remove();
}

GcHydraBoss* GcHydraBoss::GetHydraBoss()
{
    return dynamic_cast<GcHydraBoss*>(GcModelDirector::Get(kHydraBossID));
}

// The state and stage are tested before mState is overwritten, as they tell what the suck has
// taken from the hero. mStage is left as it is; Delay zeroes it when it starts the shots.
void GcHydraBoss::Reset()
{
    // A hero held by the suck or inside the boss would stay without control or out of sight.
    if (mState == kSuck && mStage >= 2) {
        ReleaseHero();
        EnableCollisions(true);
        ShowTarget(false);
        // The suck keeps kCont1 hidden in these two stages, from the swallow until just before the
        // spit.
        if (mStage == 4 || mStage == 5)
            GcModelDirector::Show(kCont1, kNoIdentifier);
        if (mStage >= 4 && GcGame::sCamera)
            GcGame::sCamera->SetCameraAIMode(11);
        mAnimationRate = 1.0f;
    }
    mState = kDelay;
    mInitStage = true;
    mTimer = 0.0;
    SetOrientation(kRestHeading);
    for (const auto& ball : mProj)
        if (ball)
            ball->Cleanup();
    mCurProj = 0;
    mHits = 0.0f;
    mLife = 4;
    mHealthMeter.Reset();
    mMiscBool = false;
}

bool GcHydraBoss::HandleEvent(GcEvent* event)
{
    const McAutoRefPtr<GcHydraBoss> self(this);
    if (event->mEventType == kProjectileHitEventType && IsTarget(event->mEventObject))
        Hit();
    return true;
}

// The timer moves on before the state's step, so a handler sees time that includes this frame. A
// state's first pass sets the timer back to zero, and its limits count from there.
bool GcHydraBoss::Process(double time, double step)
{
    const McAutoRefPtr<GcHydraBoss> self(this);
    const bool result = GcBaseBoss::Process(time, step);
    mTimer += step;
    switch (mState) {
    case kIntro:
        Intro(step);
        break;
    case kDelay:
        Delay(step);
        break;
    case kShoot:
        Shoot(step);
        break;
    case kSuck:
        Suck(step);
        break;
    case kTripleShot:
        TripleShot(step);
        break;
    case kReact:
        React(step);
        break;
    case kDead:
        Dead(step);
        break;
    default:
        break;
    }
    return result;
}

// The heading is in radians, the turn in degrees: at -1 radian, about -57.3 degrees, the boss
// turns by -42.7.
void GcHydraBoss::FaceForward()
{
    if (mMoveInterpreter)
        TurnBy(kRestHeading - kDegreesPerRadian * mMoveInterpreter->mEulerAngles.mY);
}

void GcHydraBoss::InitConversation()
{
    BaseInitConversation();
    PlaceElder(GroundBelow(kElderStart));
    ForceElderConversation();
}

// Only leaves a request in the move interpreter; a second call before it is taken up replaces the
// first.
void GcHydraBoss::Play(McIdentifier animation)
{
    if (!mMoveInterpreter)
        return;
    mMoveInterpreter->mSplitAnimationID = animation;
    mMoveInterpreter->mSplitTime = -1.0;
}

// Without a hero the point is left untouched, so a caller must test the result or the hero before
// using it.
bool GcHydraBoss::AimPoint(McPoint3d& at)
{
    GcRuk* hero = Hero();
    if (!hero)
        return false;
    at = hero->mMoveInterpreter->mPosition;
    at.mY += 5.0f;
    return true;
}

// Off while the suck holds the hero; each way out, by Hit, by stage 8 or by Reset, has to turn
// them on again.
void GcHydraBoss::EnableCollisions(bool on)
{
    if (!mCollisionPhysics)
        return;
    for (const auto& system : mCollisionPhysics->mSystemArray)
        if (system)
            system->mEnabled = on;
}
