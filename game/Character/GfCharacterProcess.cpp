// The character's scene pass: its timed effects that do not depend on its move, and its
// post-pass after the motion system's step.
#include "Character/GfCharacter.h"

#include "Area/GfGame.h"
#include "Character/AI/GfCharacterAIController.h"
#include "Character/Bosses/GfHive.h"
#include "Character/GfCharacterCollisionScope.h"
#include "Character/GfScriptEvents.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/MoveList/GfMoveInterpreter.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Directors/GfNodeRegistry.h"
#include "Directors/GfTransDirector.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/Hud/GfAnimSprite.h"
#include "overlay/Particles/GfEmitter.h"
#include "render/MfDrawableModel.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"

#include <cmath>

namespace {

constexpr GeScriptEvents kFadeDone{35};
constexpr McIdentifier kDeathFlash{MrFourCC("deth")};
// The particles that trail the rising mask of a dying character.
constexpr MtULong kDeathTrailEmitterClass = 24;

// The tenths digit of a time, the way the flash counts it.
int Tenths(float seconds)
{
    // Drops the whole seconds first: 1.27 leaves 0.27, which gives 2.
    return int((double(seconds) - std::trunc(double(seconds))) * 10.0);
}

void RaiseEvent(GeScriptEvents event, McOSIVariant first, McOSIVariant second)
{
    // Without a script machine the event is dropped.
    if (GcGame::sVM)
        GcGame::sVM->Call("OnEvent", CreateVariant(event), first, second);
}

} // namespace

bool GcCharacter::Process(double time, double dt)
{
    const CharacterCollisionScope touched(*this);
    ProcessMorph(dt);
    if (mFlashing) {
        const float old = mFlashTime;
        mFlashTime = float(double(old) + dt);
        if (!(mFlashTime < mFlashMax)) {
            mFlashing = false;
            // The AI is told that the flash has ended only while it is in control.
            if (mAIController && GetInputState() == kAIInput)
                mAIController->Flash(false);
            if (mpModel)
                mpModel->SetEmissive(McFastColor(MtUInt8(0), 0, 0, 255));
        } else if (Tenths(old) != Tenths(mFlashTime) && mpModel) {
            // The glow changes only when the tenths digit does: even digits are dark, odd ones
            // lit. Going from 0.18 to 0.21 turns it dark, from 0.29 to 0.31 lit again. The main
            // controller and burning characters share one tint, the others get another.
            if (Tenths(mFlashTime) % 2 == 0)
                mpModel->SetEmissive(McFastColor(MtUInt8(0), 0, 0, 255));
            else if (mControllerID == kCont1 || mIsBurning)
                mpModel->SetEmissive(McFastColor(MtUInt8(255), 0, 0, 255));
            else
                mpModel->SetEmissive(McFastColor(MtUInt8(0), 0, 255, 255));
        }
    }

    if (mFadeSpeed != 0.0f) {
        mTrans = mTrans + float(double(mFadeSpeed) * dt);
        if (mTrans > 1.0f) {
            mTrans = 1.0f;
            // The speed is cleared before the event is raised, so a fade started by the script's
            // handler is not cancelled here. The flag tells the script which end was reached: true
            // at 1, false at 0.
            mFadeSpeed = 0.0f;
            RaiseEvent(kFadeDone, CreateVariant(mControllerID.mIdentifier), CreateVariant(true));
        } else if (mTrans < 0.0f) {
            mTrans = 0.0f;
            mFadeSpeed = 0.0f;
            RaiseEvent(kFadeDone, CreateVariant(mControllerID.mIdentifier), CreateVariant(false));
        }
    }

    if (mTweak && mMoveInterpreter)
        mMoveInterpreter->UpdateTweaks();

    // The group's result is what gets returned; the countdown and the death below do not change
    // it.
    const bool result = McRenderNodeGroup::Process(time, dt);

    if (mRukTwinkleInc != 0) {
        // Counted in tuned steps of game time, so the flash lasts as long at any frame rate; a
        // step longer than the steps left ends the countdown rather than wrapping it.
        const MtULong steps = mTwinkleSteps.Advance(dt);
        mRukTwinkleInc = steps < mRukTwinkleInc ? mRukTwinkleInc - steps : 0;
        if (mRukTwinkleInc == 0) {
            GcNoLightDirector::Remove(kDeathFlash, kNoIdentifier);
            // mDied is cleared only when the countdown ends with mTwinkleDirection unset.
            if (!mTwinkleDirection)
                mDied = false;
        }
    }

    // One number holds the whole death: 0 is not dying, exactly 1.0 is the set-up step, and after
    // that it counts seconds until it passes 3.5, so the sequence lasts about two and a half
    // seconds.
    if (mPainfullySlowDeath != 0.0f && mMoveInterpreter) {
        GcMoveInterpreter& interpreter = *mMoveInterpreter;
        if (mPainfullySlowDeath > 3.5f) {
            mPainfullySlowDeath = 0.0f;
            // The body is moved to where the mask has risen, and gravity, switched off during the
            // death, is restored.
            SetPosition(mDeathPos);
            if (mMotionSystem)
                mMotionSystem->mLocalGravity = 9.8f;
            // The mask animation ends with the death rather than lingering on its last frame.
            GcNoLightDirector::Remove(mCharacterDeathMaskID, kNoIdentifier);
            // A character with a hive is reset and handed back for reuse; one without is removed
            // from its director.
            if (GcHive* hive = mAIController ? mAIController->mHive : nullptr)
                Recycle(*hive);
            else
                GcModelDirector::RemoveWhenSafe(mControllerID);
            GcModelDirector::Show(mControllerID, kNoIdentifier);
            if (GcTransDirector::sTransNode)
                GrDetachNode(*GcTransDirector::sTransNode, this);
        } else if (mPainfullySlowDeath == 1.0f) {
            // Adding dt moves the value off 1.0, so this set-up runs once for any step above 0.
            mPainfullySlowDeath = float(double(mPainfullySlowDeath) + dt);
            mMdFade = false;
            // Reaches 0 in two seconds whatever the starting value: 0.8 fades at -0.4 a second.
            mFadeSpeed = -mTrans * 0.5f;
            mDeathPos = interpreter.mPosition;
            mDeathPos.mY += 1.0f;
        } else {
            // Without gravity the body stays up while it turns, once a second.
            if (mMotionSystem)
                mMotionSystem->mLocalGravity = 0.0f;
            SetOrientation(float(double(interpreter.mEulerAngles.mY * 57.29578f) + 360.0 * dt));
            Animate(time, dt);
            // Falls from about 1.5 at the start to 0 when the timer reaches 2.5: at 1.5 it is 1.0.
            if (!mPermanentEvil && mpModel)
                mpModel->SetEvil(mPainfullySlowDeath < 2.5f ? 2.5f - mPainfullySlowDeath : 0.0f);
            // The climb speeds up with the timer: 1.1 units a second near 1.0, 3.3 at 3.0.
            mDeathPos.mY = mDeathPos.mY + float(double(mPainfullySlowDeath) * 1.1 * dt);
            // The trail starts one unit below the mask, undoing the lift given at set-up.
            GcEmitter::Create(kDeathTrailEmitterClass)
                ->Set(McPoint3d(mDeathPos.mX, mDeathPos.mY - 1.0f, mDeathPos.mZ), true, nullptr);
            if (McRenderNode* node = GcNoLightDirector::Get(mCharacterDeathMaskID, kNoIdentifier))
                if (auto* mask =
                        dynamic_cast<GcAnimSprite*>(static_cast<McRenderObject*>(node->mRenderObject)))
                    mask->SetPosition(mDeathPos);
            mPainfullySlowDeath = float(double(mPainfullySlowDeath) + dt);
            SetShadowType(NO_SHADOW);
        }
    }
    return result;
}

bool GcCharacter::PostProcess(double time, double dt)
{
    bool result = false;
    if (mMotionSystem) {
        const CharacterCollisionScope touched(*this);
        // The motion system finishes its step before the location is updated from it.
        result = mMotionSystem->PostProcess(time, dt);
        mMotionSystem->UpdateLocation();
    }
    // The models touched count for one frame.
    ResetCollisionModels();
    return result;
}

void GcCharacter::Recycle(GcHive& hive)
{
    // Needs mAIController and its mSLKInfo; Process gets the hive from that same controller, so it
    // is set on that path. Full hit points let the creature be used again.
    mAIController->mSLKInfo->SetHitPoints(mAIController->mMaxHitPoints);
    hive.RecycleCreature(mControllerID);
    AIIdle();
    mMdFade = false;
    // Fades back to 1 in half a second: from 0.2 the speed is 1.6.
    mFadeSpeed = (1.0f - mTrans) * 2.0f;
    if (!mPermanentEvil && mpModel)
        mpModel->SetEvil(1.0f);
    // Stopped by hand, or a character recycled in mid-flash could keep its glow.
    if (mFlashing) {
        mFlashing = false;
        if (mpModel)
            mpModel->SetEmissive(McFastColor(0.0f, 0.0f, 0.0f, 1.0f));
    }
    // Brings back the shadow that the death sequence switched off.
    SetShadowType(SPRITE_SHADOW);
}
