// The ice boss fight's frame: the intro the first time (the controls taken away while the camera
// frames the boss), the short wait of every later attempt, and the death that hands over to the
// elder's closing conversation on the hero's platform.
#include "Area/GfGame.h"
#include "Area/GfGameUtils.h"
#include "Character/Bosses/GfIceBoss.h"
#include "Character/GfScriptEvents.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/MoveList/GfZorvZirivuv.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfHudDirector.h"
#include "Directors/GfModelDirector.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "foundation/MfReleaseLog.h"
#include "foundation/MfSharedConstants.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"

#include <cmath>

namespace {

constexpr GeScriptEvents kBossDefeated{43};
// Seconds: on a platform before the boss begins, of the intro, and of the death's two steps.
constexpr double kLandedTime = 0.4;
constexpr double kIntroTime = 3.3;
constexpr double kFreezeTime = 1.75;
constexpr double kHideTime = 3.75;
constexpr float kIntroEyeHeight = 8.0f;
constexpr float kFollowDistance = 15.0f;

void BeginFight(GcIceBoss& boss)
{
    boss.mState = GcIceBoss::IM_Attack_1;
    boss.mStage = 0;
    boss.mInitStage = true;
    if (GcGame::sCamera)
        GcGame::sCamera->SetFollowDistance(kFollowDistance);
}

// The elder's and the hero's places for the conversation on platform p ("tr<p>a", "tr<p>b").
McIdentifier ConversationPlace(MtInt16 p, char who)
{
    const char name[5] = {'t', 'r', char('0' + p), who, '\0'};
    return McIdentifier(MrFourCC(name));
}

} // namespace

void GcIceBoss::Intro(double step)
{
    GcRuk* hero = GcGame::sRuk;
    if (mNeedsIntro && mRukOnPlat) {
        mHealthMeter.InitMeter(int(mLife));
        mPlatTimer += step;
        if (mPlatTimer > kLandedTime && hero && hero->mMoveInterpreter) {
            const McPoint3d h = hero->mMoveInterpreter->mPosition;
            const McPoint3d b = mMoveInterpreter->mPosition;
            mNeedsIntro = false;
            mMoveTimer = 0.0;
            hero->SetInputState(kNoInput);
            hero->mMoveInterpreter->ForceAnim(kIdleSlot);
            if (hero->mMotionSystem)
                hero->mMotionSystem->SetVelocity(0.0f, 0.0f, 0.0f);
            hero->SetOrientation(std::atan2(b.mX - h.mX, b.mZ - h.mZ) * 57.29578f);
            FindYsel();
            GcHudDirector::Show(mBossText1);
            GcHudDirector::Show(mBossText2);
            if (GcGame::sCamera)
                GcGame::sCamera->Interpolate(McPoint3d(h.mX, h.mY + kIntroEyeHeight, h.mZ), b, kIntroTime);
        }
    }
    if (mNeedsIntro)
        return;
    if (mMoveTimer > kIntroTime) {
        mMoveTimer = 0.0;
        if (hero)
            hero->SetInputState(kNormalInput);
        GcHudDirector::Hide(mBossText1);
        GcHudDirector::Hide(mBossText2);
        BeginFight(*this);
    } else if (mTurnAngle <= 0.0f && !mFindRuk) {
        Laugh();
        mFindRuk = true;
    }
}

void GcIceBoss::Delay(double step)
{
    if (!mRukOnPlat)
        return;
    mPlatTimer += step;
    if (mPlatTimer > kLandedTime)
        BeginFight(*this);
}

void GcIceBoss::Dead()
{
    if (mInitStage) {
        mMoveTimer = 0.0;
        mInitStage = false;
        mCheckAnimTime = true;
    }
    if (mCheckAnimTime && mMoveTimer > kFreezeTime) {
        mMdFade = false;
        mFadeSpeed = -0.5f * mTrans;
        mCheckAnimTime = false;
        if (mMoveInterpreter->mZirivuv)
            mMoveInterpreter->mZirivuv->Pause();
    } else if (mMoveTimer > kHideTime) {
        GcModelDirector::Hide(kIceBossID, kNoIdentifier);
        InitConversation();
        if (GcGame::sVM)
            GcGame::sVM->Call("OnEvent", CreateVariant(kBossDefeated), CreateVariant(kIceBossID.mIdentifier));
    }
}

void GcIceBoss::InitConversation()
{
    // An elder that cannot be built leaves the hero alone on the platform, never a broken frame.
    const McCatchMessage failure = MrGuard([&] { BaseInitConversation(); });
    if (failure.mError != _kNoException)
        __MrDebugMessageRelease("Elder %s not added for the closing conversation: error '%s'",
                                MrAsString(mOramID).c_str(),
                                MrAsString(McIdentifier(MtULong(failure.mError.mError))).c_str());
    auto* elder = dynamic_cast<GcCharacter*>(GcModelDirector::Get(mOramID));
    if (elder)
        elder->SetupMoveable(1.5f, 0.8f, true, false, false, 30.0f);
    const bool onPlatform = mRukPlat >= 1 && mRukPlat <= 5;
    const McPoint3d elderAt =
        onPlatform ? GcCollisionPhysicsGroup::GetStartPosition(ConversationPlace(mRukPlat, 'a'))
                   : McPoint3d();
    const McPoint3d heroAt = onPlatform
                                 ? GcCollisionPhysicsGroup::GetStartPosition(ConversationPlace(mRukPlat, 'b'))
                                 : McPoint3d();
    if (elder)
        elder->SetPosition(elderAt);
    // The hero leaves a vine here, not only through the talk's placing, which a conversation
    // that fails to load never reaches.
    if (GcRuk* hero = GcGame::sRuk) {
        hero->LeaveVine();
        hero->SetPosition(heroAt);
    }
    ForceElderConversation();
}
