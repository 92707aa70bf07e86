#include "Character/GfCharacter.h"

#include "Area/GfAnalogControlTrigger.h"
#include "Area/GfAnalogControllerAction.h"
#include "Area/GfGame.h"
#include "Character/GfMoveListControllerAction.h"
#include "Character/GfMoveListSplitTrigger.h"
#include "Character/Ruk/GfRuk.h"
#include "Object/GfOctreeDirector.h"
#include "Object/GfPolyList.h"
#include "foundation/MfContextManager.h"
#include "input/GfControllerProcess.h"
#include "input/MfControlTrigger.h"
#include "input/MfJoyDriver.h"
#include "input/MfThresholdElement.h"
#include "input/MfTriggerManager.h"
#include "input/MfTriggerTree.h"

#include <cmath>
#include <string_view>
#include <typeinfo>

namespace {

McContextProvider* Provider(McIdentifier controller)
{
    return McContextManager::GetContextProvider(controller, true);
}

} // namespace

GcCharacter::GcCharacter(McIdentifier characterID, McIdentifier controllerID, McIdentifier inputState)
    : mCharacterID(characterID), mControllerID(controllerID)
{
    Provider(mControllerID)->SetCurrent(kNoIdentifier);
    SetInputState(inputState);
    if (inputState == kNormalInput)
        MapControllerToKeyFlags(mControllerID);
    mHumanPlayer = inputState == kNormalInput;
}

GcCharacter::~GcCharacter()
{
    for (McIdentifier context : {kNormalInput, kAIInput, kNoInput, McIdentifier(0)})
        if (McTriggerTree* tree = McTriggerManager::GetTriggerTree(context, mControllerID, false))
            tree->Clear();
}

void GcCharacter::MapControllerToKeyFlags(McIdentifier controller)
{
    McInputDriver* driver = GrChooseDriver(controller);
    if (controller == kCont1 || !driver || typeid(*driver) != typeid(McJoyDriver))
        return;
    struct Binding {
        MtULong keyFlag;
        MtULong action;
        MtUInt8 mask;
        McIdentifier element;
    };
    static const Binding bindings[] = {
        {0x1, MrFourCC("squa"), 2, kButton2},        {0x2, MrFourCC("tria"), 2, kButton1},
        {0x10000, MrFourCC("rht1"), 2, kButton16},   {0x4, MrFourCC("rht2"), 2, kButton18},
        {0x20, MrFourCC("key "), 2, kButton4},       {0x40, MrFourCC("keyQ"), 2, kButton3},
        {0x80, MrFourCC("keyE"), 3, kButton15},      {0x100, MrFourCC("keyW"), 2, kButton17},
        {0x200, MrFourCC("keyZ"), 2, kButtonSelect}, {0x20000, MrFourCC("keyZ"), 2, kButtonStart},
        {0x400, MrFourCC("keyN"), 7, kButton7},      {0x800, MrFourCC("keyQ"), 7, kButton10},
        {0x1000, MrFourCC("keyO"), 7, kButton8},     {0x2000, MrFourCC("keyP"), 7, kButton9},
    };
    for (const Binding& b : bindings) {
        McAutoRefPtr<McAction> action =
            new GcMoveListControllerAction(b.keyFlag, controller, b.action, b.mask);
        McTriggerManager::AddTrigger(new McControlTrigger(b.element, action, driver->GetElement(b.element)),
                                     kNormalInput, controller, false);
    }
    McAutoRefPtr<McAction> stickAction =
        new GcAnalogControllerAction(kKeyAnalog, controller, McIdentifier(MrFourCC("anlg")), 7);
    auto* stick = new McThresholdElement(driver->GetElement(kTwoAxisCntrl1), kTwoAxisCntrl1);
    stick->mThresholds = {{0.1f, 1.0f, 1}, {0.1f, 1.0f, 2}, {-1.0f, -0.1f, 1}, {-1.0f, -0.1f, 2}};
    McTriggerManager::AddTrigger(new GcAnalogControlTrigger(kTwoAxisCntrl1, stickAction, stick), kNormalInput,
                                 controller, false);
}

bool GcCharacter::AnimationLoader::HandleEntry(GcMoveListBasicEntry& entry)
{
    GcCharacterMoveInterpreter& interpreter = *mCharacter->mMoveInterpreter;
    interpreter.LoadAnimation(entry.AnimID());
    entry.SetAnimIndex(mIndex);
    if (!mCharacter->mHumanPlayer)
        interpreter.LoadAnimHierarchy(mCharacter->mCharacterID, mIndex, entry.AnimID());
    ++mIndex;
    return true;
}

bool GcCharacter::RegisterSplits::HandleEntry(GcMoveListBasicEntry& entry)
{
    const McIdentifier controller = mCharacter->mControllerID;
    const MtUInt8 stateMask = Provider(controller)->GetCurrent() == kAIInput ? 0 : 7;
    for (MtULong i = 0; i < entry.NumSplits(); ++i) {
        const GcSplitEntry split = entry.Split(i);
        McTriggerManager::AddTrigger(
            new GcMoveListSplitTrigger(entry.AnimID(), controller, entry.AnimID(), split.SplitToAnimationID(),
                                       split.CheckStartTime(), split.CheckEndTime(), split.KeyFlags(),
                                       split.SplitTime(), stateMask),
            GcCharacterMoveInterpreter::GetInputType(split.KeyFlags()), controller, false);
    }
    return true;
}

void GcCharacter::RemoveAnimationTriggers()
{
    if (McTriggerTree* tree = McTriggerManager::GetTriggerTree(kAllContexts, mControllerID, false))
        tree->Clear();
}

void GcCharacter::SetInputState(McIdentifier state)
{
    McContextProvider* provider = Provider(mControllerID);
    const McIdentifier current = provider->GetCurrent();
    if (current == state)
        return;
    if (state == kNoInput) {
        if (current == kAIInput && mAIController) {
            mAIController->CleanUp();
            mAIController = nullptr;
        }
    } else if (state == kAIInput) {
        if (current == kNoInput) {
            provider->SetCurrent(kAIInput);
            InitializeAIController(nullptr);
            if (mAIController)
                mAIController->SetMoveInterpreter(mMoveInterpreter);
        }
    } else if (state != kInputToScript && state != kLoopInput) {
        mHumanPlayer = true;
    }
    provider->SetCurrent(state);
}

McIdentifier GcCharacter::GetInputState() const
{
    return Provider(mControllerID)->GetCurrent();
}

void GcCharacter::InitializeAIController(const char*)
{
    mAIController = new GcCharacterAIController;
}

bool GcCharacter::HandleKeyFlag(MtULong& flag, MeActionState state, float)
{
    if (mHolderMatrix && mHolderObj && mHolderObj->mMoveInterpreter) {
        if (state == kEnd)
            mHolderObj->mMoveInterpreter->mActiveKeyFlags &= ~flag;
        else
            mHolderObj->mMoveInterpreter->ActivateKeyFlag(flag);
    }
    if (mVineHolderMatrix && state == kStart && flag == kKeyJump) {
        mVineHolderMatrix = nullptr;
        if (mMotionSystem)
            mMotionSystem->mMS_Flags |= GcMotionSystem::kActive;
    }
    const GcRuk* hero = GcGame::sRuk;
    if (!hero || (!hero->IsPlayingAnim(kSurfaceSwimSlot) && !hero->IsPlayingAnim(kSecondSwimSlot)))
        return false;
    const bool surfaceSwimming = hero->IsPlayingAnim(kSurfaceSwimSlot);
    if (state != kContinuous && state != kStart)
        return false;
    const bool held = state == kContinuous;
    if (flag == kKeyForward) {
        if (mMotionSystem)
            mMotionSystem->SwimKeyPressed(held);
        return surfaceSwimming;
    }
    if (flag == kKeyJump) {
        if (mMotionSystem)
            mMotionSystem->SwimSurfaceKey(held);
        return surfaceSwimming;
    }
    return false;
}

void GcCharacter::SetPosition(const McPoint3d& position)
{
    mMoveInterpreter->SetPosition(position, false);
    if (mHeldTarget && mHeldTarget->mMoveInterpreter)
        mHeldTarget->mMoveInterpreter->SetPosition(position, false);
}

void GcCharacter::SetPosition(float x, float y, float z)
{
    mMoveInterpreter->SetPosition(McPoint3d(x, y, z), false);
}

void GcCharacter::SetOrientation(float yawDegrees)
{
    mMoveInterpreter->SetOrientation(yawDegrees);
    if (GetInputState() == kAIInput && mAIController)
        mAIController->SetOrientation(McPoint3d(0.0f, yawDegrees, 0.0f));
    if (mHeldTarget && mHeldTarget->mMoveInterpreter)
        mHeldTarget->mMoveInterpreter->SetOrientation(yawDegrees);
}

void GcCharacter::SetOrientation(const McPoint3d& anglesDegrees)
{
    mMoveInterpreter->SetOrientation(anglesDegrees);
    if (GetInputState() == kAIInput && mAIController)
        mAIController->SetOrientation(anglesDegrees);
    if (mHeldTarget && mHeldTarget->mMoveInterpreter)
        mHeldTarget->mMoveInterpreter->SetOrientation(anglesDegrees);
}

void GcCharacter::ComponentSetOrientation(float x, float y, float z)
{
    McVector direction(-x, y, z);
    direction.Normalize(0.00001f);
    mMoveInterpreter->SetOrientation(direction);
    if (mHeldTarget && mHeldTarget->mMoveInterpreter)
        mHeldTarget->mMoveInterpreter->SetOrientation(direction);
}

void GcCharacter::Interpolate(float x, float y, float z, float duration)
{
    mMoveInterpreter->Interpolate(McPoint3d(x, y, z), double(duration));
}

void GcCharacter::SetScale(float scale)
{
    mMoveInterpreter->mScale = scale;
    if (mMotionSystem) {
        mMotionSystem->mRollRadius = mMotionSystem->mRadius * scale;
        mMotionSystem->mScale = scale;
    }
}

void GcCharacter::SetTweakable()
{
    mMoveInterpreter->SetTweakable(mName);
    mTweak = true;
}

namespace {

// The speed that covers distance in time; a fade with nothing to cover stands still, and one
// without a usable time goes at once (the next step clamps).
float FadeSpeed(float distance, float time)
{
    if (distance == 0.0f)
        return 0.0f;
    if (!(time > 0.0f) || !std::isfinite(time))
        return distance > 0.0f ? 1e9f : -1e9f;
    return distance / time;
}

} // namespace

void GcCharacter::FadeOut(float time)
{
    mMdFade = false;
    mFadeSpeed = FadeSpeed(-mTrans, time);
}

void GcCharacter::FadeIn(float time)
{
    mMdFade = false;
    mFadeSpeed = FadeSpeed(1.0f - mTrans, time);
}

void GcCharacter::SetupMoveable(float radius, float friction, bool switch1, bool switch2, bool switch3,
                                float timerLength)
{
    if (!mMotionSystem)
        return;
    GcMotionSystem& motion = *mMotionSystem;
    motion.SetupMoveable(radius, friction, switch1, switch2, switch3, timerLength);
    const std::string_view name = mName.c_str();
    if (name == "vyra") {
        motion.mMS_Flags |= GcMotionSystem::kSwims;
        motion.mRukHeight = 4.25f;
    } else if (name == "uvno") {
        motion.mRukHeight = 4.0f;
    } else if (name == "vask") {
        motion.mMS2_Flags |= GcMotionSystem::kReportsWater;
        motion.mRukHeight = 4.0f;
    } else if (name == "drav") {
        motion.mMS2_Flags |= GcMotionSystem::kReportsWater;
        motion.mRukHeight = 3.4f;
    } else if (name == "ysel") {
        motion.mRukHeight = 3.8f;
    } else if (mCharacterID == McIdentifier(MrFourCC("orva")) ||
               mCharacterID == McIdentifier(MrFourCC("selt"))) {
        motion.mRukHeight = 6.5f;
    }
}

void GcCharacter::SetForwardVelocity(float speed)
{
    if (!mMotionSystem)
        return;
    McVector forward = mMoveInterpreter->GetForwardVector();
    forward.Normalize(0.00001f);
    mMotionSystem->SetVelocity(forward.mX * speed, forward.mY * speed, forward.mZ * speed);
}

void GcCharacter::SetAnimHorizVel(McIdentifier anim, float velocity)
{
    mMoveInterpreter->MoveListLookUp(anim).SetHorzVelocity(velocity);
}

void GcCharacter::SetAnimVertVel(McIdentifier anim, float velocity)
{
    mMoveInterpreter->MoveListLookUp(anim).SetVertVelocity(velocity);
}

void GcCharacter::SetAnimHeight(McIdentifier, float height)
{
    mMoveInterpreter->MoveListLookUp(MrFourCC("u003")).SetVertVelocity(float(double(height) * 1.495 + 0.123));
}

MtInt16 GcCharacter::GetClimbMaterial()
{
    McPoint3d start = mMoveInterpreter->mPosition;
    const float yaw = mMoveInterpreter->mEulerAngles.mY * 57.29578f * 0.017453292f;
    McVector direction(std::sin(yaw), 0.0f, std::cos(yaw));
    direction.Normalize(0.00001f);
    start.mY += 1.5f;
    const McPoint3d end(start.mX + 3.0f * direction.mX, start.mY, start.mZ + 3.0f * direction.mZ);
    McPoint3d hit;
    McAutoRefPtr<GcPolyList> polygons = GcOctreeDirector::CastRay(start, end, &hit, nullptr);
    if (!polygons || !polygons->mFirst) {
        mClimbMaterial = -1;
    } else {
        polygons->mCurrent = polygons->mFirst;
        mClimbMaterial = MtInt16(MtUInt16(polygons->mCurrent->mPoly.mMaterialID));
    }
    return mClimbMaterial;
}

bool GcCharacter::IsPlayingAnim(MtLong slot) const
{
    return slot >= 0 && MtULong(slot) < GcCharacterMoveInterpreter::kNumForceableSlots &&
           Playing(MtULong(slot), 1);
}

bool GcCharacter::IsStalling() const
{
    if (Playing(3, 1))
        return true;
    const GcRuk* hero = GcGame::sRuk;
    return hero && hero->mMoveInterpreter &&
           (hero->mMoveInterpreter->mCurrentEntry.AnimFlags() & GcMoveListBasicEntry::kStall) != 0;
}

bool GcCharacter::IsHanging() const
{
    return Playing(kFirstHangSlot, 2) ||
           (mMotionSystem && (mMotionSystem->mMS_Flags & GcMotionSystem::kHangingAtCliff));
}
