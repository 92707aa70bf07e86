/*
 * Sets up, resets and drives a boss that turns to the hero's platform and can be hurt only while
 * it laughs. Start picks the intro or the delay, and Process then runs the step for mState after
 * the base's pass. SetRukPlat and SetRukOnPlat record where the hero is, and FindYsel takes that
 * platform as the one to face. A mask-hit event goes through Hit, which checks the laugh and the
 * hero's heading, to Ouch, which takes a life, ends the laugh and, on the last life, switches to
 * IM_Dead.
 */
#include "Character/Bosses/GfIceBoss.h"

#include "Area/GfGame.h"
#include "Audio/GfStaticSoundsPtrArray.h"
#include "Character/Bosses/GfBossTarget.h"
#include "Character/Looks/GfMask.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Object/Events/GfEvent.h"
#include "Object/Events/GfEventManager.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "foundation/MfSharedConstants.h"

#include <cmath>

namespace {

// Wherever the boss is linked, its script class is.
const bool theScriptClassLinked = (GrLinkIceBossScript(), true);

constexpr McPoint3d kArenaCentre(1510.33f, -189.02f, 21.68f);
constexpr float kBaseTurnRate = 180.0f;
constexpr double kMoveTimerWrap = 60.0;
constexpr float kHitWindow = 80.0f;
constexpr float kFightFollowDistance = 5.0f;
constexpr MtULong kHurtSound = 463, kLaughSound = 464, kDeathSound = 465;
constexpr MtULong kMayGrabLedges = 0x100;
constexpr MtULong kFirstPlatformBox = MrFourCC("tb01");
constexpr float kFlashTime = 1.2f;
// The boss's entry in the area's title texts.
constexpr MtUInt8 kTitleNumber = 1;

McIdentifier BoneID(const char* name)
{
    return McIdentifier(MrHashString(McFixedStringTemplate<32>(name)));
}

} // namespace

GcIceBoss::GcIceBoss()
    : GcBaseBoss("imon", kIceBossID, kElderID, kTitleNumber, "Root/Data/Sounds/MusicTechnoSnowboard.mp3")
{
    mMoveInterpreter->SetPosition(kArenaCentre, false);
    Reset();
    // The target follows its bone and is worn (drawn and shot at) only while the boss laughs.
    AddBossTarget(kTargetID, BoneID(kTargetBone).mIdentifier, true);
    // Worn briefly so that mCurMask is the target while it is attached to the bone.
    SwitchMask(kTargetID);
    if (mCurMask)
        GrAttachBossTarget(*this, *mCurMask, BoneID(kTargetBone));
    SwitchMask(kNoIdentifier);
    GcEventManager::RegisterHandler(this, GcMask::kMaskHitEventType, kTargetID);
}

GcIceBoss::~GcIceBoss()
{
    ResetEmitters();
}

bool GcIceBoss::HasItsBones() const
{
    for (const char* bone : {kLeftFist, kRightFist, kTargetBone})
        if (GetPreReorderBoneIndex(BoneID(bone)) == kNoBone)
            return false;
    return true;
}

// Removes the hit handler, which the destructor does not, so the boss has to pass through here
// before it goes.
void GcIceBoss::CleanUp()
{
    GcEventManager::RemoveHandler(this, GcMask::kMaskHitEventType, kTargetID);
    GcBaseBoss::CleanUp();
}

bool GcIceBoss::HandleEvent(GcEvent* event)
{
    if (event && event->mEventType == GcMask::kMaskHitEventType && event->mEventObject == kTargetID)
        Hit();
    return true;
}

void GcIceBoss::CheckCollisions(double step)
{
    if (mCurMask)
        mCurMask->CheckCollisions();
    GcBaseBoss::CheckCollisions(step);
}

void GcIceBoss::Reset()
{
    mState = IM_Idle;
    ForceRest();
    mLife = kLives;
    mHealthMeter.Reset();
    mStage = 0;
    mInitStage = true;
    mIsLaughing = false;
    mCurPlat = 0;
    SetOrientation(mPlat[0]);
    if (GcRuk* hero = GcGame::sRuk; hero && hero->mMotionSystem)
        hero->mMotionSystem->mMS_Flags |= kMayGrabLedges;
    mRukPlat = 0;
    mRukOnPlat = false;
    mFindRuk = true;
    mMoveTimer = 0.0;
    mTurnAngle = 0.0f;
    mTurnRate = kBaseTurnRate;
    mCheckAnimTime = false;
    if (!mNeedsIntro && GcGame::sCamera)
        GcGame::sCamera->SetFollowDistance(kFightFollowDistance);
    for (MtInt16 p = 0; p < 5; ++p)
        ClearPlatformBox(p);
    ResetEmitters();
}

void GcIceBoss::Start()
{
    mMoveTimer = 0.0;
    ForceRest();
    if (mNeedsIntro) {
        mState = IM_Intro;
        PlayMusic();
    } else {
        mState = IM_Delay;
    }
    mPlatTimer = 0.0;
}

bool GcIceBoss::Process(double time, double step)
{
    const bool result = GcBaseBoss::Process(time, step);
    if (mRukOnPlat && GcGame::sRuk && GcGame::sRuk->mMoveInterpreter) {
        const float y = GcGame::sRuk->mMoveInterpreter->mPosition.mY;
        // The hero's height alone decides that he has left. The box's entered mark is cleared
        // along with the flag, so that his return can count as a new entry.
        if (y < kPlatformLow || y > kPlatformHigh) {
            mRukOnPlat = false;
            ClearPlatformBox(mRukPlat);
        }
    }
    mMoveTimer += step;
    if (mMoveTimer > kMoveTimerWrap)
        mMoveTimer = 0.0;
    switch (mState) {
    case IM_Intro:
        Intro(step);
        break;
    case IM_Delay:
        Delay(step);
        break;
    case IM_Attack_1:
    case IM_Attack_2:
    case IM_Attack_3:
    case IM_Attack_4:
        // Maps IM_Attack_1 to 1 and IM_Attack_4 to 4, which needs the four values to be
        // consecutive.
        Attack(mState - IM_Attack_1 + 1);
        break;
    case IM_Dead:
        Dead();
        break;
    default:
        break;
    }
    return result;
}

// Only the low eight bits count: 257 means platform 1, while -1 becomes 255 and is ignored.
// mRukMoved is set on a real change and is cleared when FindYsel takes the platform over.
void GcIceBoss::SetRukPlat(MtLong platform)
{
    const auto p = MtInt16(MtUInt8(platform));
    if (p > 5)
        return;
    if (p != mRukPlat)
        mRukMoved = true;
    mRukPlat = p;
}

void GcIceBoss::SetRukOnPlat(MtLong on)
{
    mRukOnPlat = MtUInt8(on) != 0;
    if (mRukOnPlat && mNeedsIntro)
        mPlatTimer = 0.0;
}

// Gives the shorter way round: from -170 to 170 the difference of 340 becomes -20. One correction
// is enough while both angles lie within 180 of zero.
float GcIceBoss::GetAngleToTurn() const
{
    const float target = mPlat[std::size_t(mCurPlat < 0 ? 0 : mCurPlat)];
    float angle = target - mMoveInterpreter->mEulerAngles.mY * 57.29578f;
    if (angle > 180.0f)
        angle -= 360.0f;
    else if (angle < -180.0f)
        angle += 360.0f;
    return angle;
}

void GcIceBoss::FacePlat()
{
    const float angle = GetAngleToTurn();
    mTurnAngle = std::fabs(angle);
    mTurnLeft = !(angle < 0.0f);
}

void GcIceBoss::FindYsel()
{
    mCurPlat = mRukPlat;
    mRukMoved = false;
    FacePlat();
    mFindRuk = false;
}

// Does not set mIsLaughing, so on its own it does not open the boss to hits.
void GcIceBoss::Laugh()
{
    RequestAnim("im02");
    GcStaticSoundsPtrArray::PlayTableSound(kLaughSound, false, false);
}

void GcIceBoss::Hit()
{
    if (!mIsLaughing)
        return;
    // Comes off before the heading test, so a shot from the wrong side also uses up the target.
    SwitchMask(kNoIdentifier);
    const GcRuk* hero = GcGame::sRuk;
    if (!hero || !hero->mMoveInterpreter)
        return;
    const float boss = mMoveInterpreter->mEulerAngles.mY * 57.29578f;
    const float facing = hero->mMoveInterpreter->mEulerAngles.mY * 57.29578f;
    // Passes only while both look much the same way, as with a shot from behind: a boss at 30
    // degrees accepts a hero's heading from -50 to 110.
    if (boss - kHitWindow <= facing && facing <= boss + kHitWindow)
        Ouch();
}

void GcIceBoss::Ouch()
{
    if (mLife == 0)
        return;
    --mLife;
    mHealthMeter.DecMeter();
    mIsLaughing = false;
    GcStaticSoundsPtrArray::StopTableSound(kLaughSound);
    if (mLife == 0) {
        GcStaticSoundsPtrArray::PlayTableSound(kDeathSound, false, false);
        RequestAnim("im07");
        mState = IM_Dead;
        mInitStage = true;
        return;
    }
    GcStaticSoundsPtrArray::PlayTableSound(kHurtSound, false, false);
    RequestAnim("im05");
    mStage = MtUInt8(mStage + 2);
    mMoveTimer = 0.0;
    mFlashing = true;
    mFlashTime = 0.0f;
    mFlashMax = kFlashTime;
}

// The array parameter holds four characters and the terminator, so a literal of another length
// does not compile.
void GcIceBoss::RequestAnim(const char (&name)[5])
{
    mMoveInterpreter->mSplitAnimationID = McIdentifier(MrFourCC(name));
    mMoveInterpreter->mSplitTime = 0.01;
}

void GcIceBoss::ForceRest()
{
    mMoveInterpreter->ForceAnim(kIdleSlot);
}

// Adding p steps the last character, which must sit in the code's low byte: a p of 4 turns tb01
// into tb05.
void GcIceBoss::ClearPlatformBox(MtInt16 p)
{
    GcCollisionPhysicsGroup::ToggleTriggerBoxEntered(McIdentifier(kFirstPlatformBox + MtULong(p)), false);
}
