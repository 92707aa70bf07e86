// The hero's two steps of its own each frame, around the character's: the pre-pass (vine,
// decoy idle loop, telekinesis, shots in flight) and the scene pass (decoy fade, effect words,
// reticle, shield, drag tool, lift, weather special, ripples).
#include "Character/Ruk/GfRuk.h"

#include "Area/GfGame.h"
#include "Character/GfScriptEvents.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/MoveList/GfZorvZirivuv.h"
#include "Character/Ruk/GfShield.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "ProjectilesAndTools/Powers/GfDragItem.h"
#include "ProjectilesAndTools/Powers/GfElementalPower.h"
#include "ProjectilesAndTools/Powers/GfGlyph.h"
#include "ProjectilesAndTools/Powers/GfTelekineticPower.h"
#include "ProjectilesAndTools/Targeting/GfTargetingReticle.h"
#include "foundation/MfProcessManager.h"
#include "overlay/Hud/GfSprite.h"
#include "overlay/Particles/GfEmitter.h"
#include "render/MfDrawableModel.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"

#include <algorithm>

namespace {

constexpr GeScriptEvents kLiftDone{39};
constexpr McIdentifier kRippleID{MrFourCC("ripl")};
constexpr McIdentifier kFenu{MrFourCC("fenu")};
constexpr McIdentifier kVask{MrFourCC("vask")};
constexpr McIdentifier kVyra{MrFourCC("vyra")};
constexpr McIdentifier kYsel{MrFourCC("ysel")};
// The surfing ability in the second flag word.
constexpr MtULong kSurfing = 0x00020000;
// Still water ripples no more often than this, in seconds.
constexpr double kRippleInterval = 0.5;

// The ripple sprite of the slot; null when the slot is not registered.
GcSprite* RippleSprite(MtULong slot)
{
    McRenderNode* node = GcNoLightDirector::Get(McIdentifier(kRippleID.mIdentifier + slot), kNoIdentifier);
    return node ? dynamic_cast<GcSprite*>(static_cast<McRenderObject*>(node->mRenderObject)) : nullptr;
}

void SetWord(MtULong handle, MtULong word, MtULong value)
{
    if (GcEmitter* emitter = GcRuk::EmitterOf(handle); emitter && word < emitter->GetDataWords())
        emitter->Data()[word] = value;
}

// Smoke by the life the script reports: thick while low, thin while lower than half.
MtULong SmokeFor(MtULong life)
{
    if (life == 0 || life > 40)
        return 0;
    return life <= 20 ? 16 : 8;
}

// Only the following camera aims, and a hanging hero does not.
void ShowOrHideReticle(GcRuk& hero)
{
    if (!hero.mReticle)
        return;
    if (GcGame::sCamera && GcGame::sCamera->GetCameraAIMode() == GcZorvCamera::kFollowMode &&
        !hero.IsHanging())
        hero.mReticle->Show();
    else
        hero.mReticle->Hide();
}

} // namespace

bool GcRuk::PreProcess(double time, double step)
{
    HandleVine(time, step);
    UseGroupClock(time, step);
    // The decoy idles on: a finished animation starts again on the hero's first move.
    if (mIllusionModel && mIllusionZirivuv && mIllusionZirivuv->mDone && mMoveInterpreter)
        mIllusionZirivuv->SwitchAnimation(mMoveInterpreter->mForceableAnims[kIdleSlot], false, false);
    if (mTelekinesis && mTelekinesis->mActive)
        mTelekinesis->Process(time, step);
    if (mElemental)
        mElemental->Process(time, step);
    return GcCharacter::PreProcess(time, step);
}

bool GcRuk::Process(double time, double step)
{
    UseGroupClock(time, step);
    FadeDecoy();
    SetEffectWords();
    ShowOrHideReticle(*this);
    const bool result = GcCharacter::Process(time, step);
    if (mShield && GcShield::IsShieldActive())
        mShield->ProcessShield();
    if (mDragger)
        mDragger->Process(time, step);
    CarryLift();
    if (mGlyph3)
        mGlyph3->Process(step);
    GrowRipples(step);
    return result;
}

void GcRuk::FadeDecoy()
{
    if (!mDeactivate || !mIllusionModel)
        return;
    // Per call, not per second: the decoy fades twice as fast as the hero comes back.
    const float decoy = mIllusionModel->GetTransparency() - 0.05f;
    mTrans += 0.025f;
    if (decoy <= 0.0f) {
        RealDeactivateIllusion();
        mTrans = 1.0f;
    } else {
        mIllusionModel->SetTransparency(decoy);
    }
    if (mpModel)
        mpModel->SetTransparency(mTrans);
}

void GcRuk::SetEffectWords()
{
    SetWord(mpSmokeEmitter, 25, SmokeFor(mLife));
    SetWord(mpBubblesEmitter, 25, mMotionSystem && mMotionSystem->IsHeadUnderWater() ? 2 : 0);
    if (mCharacterID == kVyra || mCharacterID == kYsel || mCharacterID == kVask) {
        const bool surfing =
            mMotionSystem && (mMotionSystem->mMS2_Flags & kSurfing) && mMotionSystem->mSurfOnGround;
        SetWord(mpSurfEmitter1, 18, surfing ? 8 : 0);
        SetWord(mpSurfEmitter2, 18, surfing ? 8 : 0);
    }
}

void GcRuk::CarryLift()
{
    if (mLiftObjID == kNoIdentifier || !mMoveInterpreter)
        return;
    if (!mMoveInterpreter->IsPlayingForceable(kLiftSlot, 1)) {
        mMoveInterpreter->ForceAnim(kLiftSlot);
    } else if (mMoveInterpreter->AnimationDone()) {
        if (GcGame::sVM)
            GcGame::sVM->Call("OnEvent", CreateVariant(kLiftDone), CreateVariant(mLiftObjID.mIdentifier));
        mLiftObjID = kNoIdentifier;
        McProcessManager::sCreaturePause = false;
    } else if (auto* object = dynamic_cast<GcMoveableObj*>(GcAreaDirector::Get(mLiftObjID))) {
        const char* hand = mCharacterID == kFenu || mCharacterID == kVask ? "Bip01_L_Hand" : "Bip01_R_Hand";
        McPoint3d carry;
        if (!GetBonePosition(McIdentifier(MrHashString(_McBaseString(hand))), &carry))
            return;
        carry.mY += 1.5f;
        if (object->mMoveInterpreter)
            object->mMoveInterpreter->SetPosition(carry, false);
        if (object->mMotionSystem)
            object->mMotionSystem->SetObjLoc(carry);
    }
}

void GcRuk::GrowRipples(double step)
{
    for (MtULong i = 0; i < sMaxRipples; ++i) {
        GcSprite* sprite = RippleSprite((rippleIndex + i + 1) % sMaxRipples);
        if (!sprite || sprite->GetWidth() > 15.0f)
            continue;
        const auto growth = float(4.0 * step);
        const float w = sprite->GetWidth() + growth;
        const float h = sprite->GetHeight() + growth;
        // Fades in from 2 to 4 units, out from 4 to 15; never more than 96 of 255 opaque.
        const float factor = std::clamp(w < 4.0f ? (w - 2.0f) * 0.5f : (15.0f - w) / 11.0f, 0.0f, 1.0f);
        sprite->SetTransparency(MtLong(factor * 96.0f));
        sprite->SetDimensions(w, h);
    }
}

double GcRuk::sLastRippleTime = 0.0;

void GcRuk::AddRipple(const McPoint3d& point, double time, const McPoint3d&)
{
    if (!(sLastRippleTime + kRippleInterval < time))
        return;
    sLastRippleTime = time;
    GcNoLightDirector::Show(McIdentifier(kRippleID.mIdentifier + rippleIndex), kNoIdentifier);
    if (GcSprite* sprite = RippleSprite(rippleIndex)) {
        // Each slot at a height of its own, so overlapping ripples never fight for the same depth.
        McPoint3d at = point;
        at.mY += 0.01f + 0.05f * float(rippleIndex) / 16.0f;
        sprite->SetPosition(at);
        sprite->SetDimensions(2.0f, 2.0f);
    }
    rippleIndex = MtUInt16((rippleIndex + 1) % sMaxRipples);
}
