// The hero's powers that the script switches: the drag tool's shot, telekinesis, the lift, the
// weather special, the decoy's end and concealment.
#include "Character/Ruk/GfRuk.h"

#include "Area/GfGame.h"
#include "Character/GfScriptEvents.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/MoveList/GfZorvZirivuv.h"
#include "Directors/GfModelDirector.h"
#include "ProjectilesAndTools/Powers/GfDragItem.h"
#include "ProjectilesAndTools/Powers/GfGlyph.h"
#include "ProjectilesAndTools/Powers/GfTelekineticPower.h"
#include "ProjectilesAndTools/Targeting/GfCandidateTargetsArray.h"
#include "ProjectilesAndTools/Targeting/GfTargeteer.h"
#include "ProjectilesAndTools/Targeting/GfTargetingReticle.h"
#include "foundation/MfProcessManager.h"
#include "render/MfDrawableModel.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"

namespace {

constexpr char kDraggerBone[] = "Bip01_R_Forearm";
constexpr float kShortestAim = 0.00001f;

// Ends a running fade before setting the value, so the fade does not carry on from it. The hero's
// field and the model get the same number; without a model only the field is set.
void SetTransparencyStopped(GcRuk& hero, float value)
{
    hero.mMdFade = false;
    hero.mFadeSpeed = 0.0f;
    hero.mTrans = value;
    if (hero.mpModel)
        hero.mpModel->SetTransparency(value);
}

} // namespace

MtULong GcRuk::ShootDragger()
{
    if (!mDragger || !mDragger->IsSetUp() || !mReticle)
        return 0;
    const McIdentifier bone(MrHashString(_McBaseString(kDraggerBone)));
    // A model without the forearm aims from where the hero stands; the tool itself will not fire.
    McPoint3d from = mMoveInterpreter ? mMoveInterpreter->mPosition : McPoint3d();
    GetBonePosition(bone, &from);
    // The results of anchoring and activating are combined bit by bit, so a nonzero code from
    // either reaches the caller.
    MtULong result = mDragger->SetAnchorBoneIndex(MtLong(GetBoneIndex(bone)));
    const McPoint3d target = mReticle->GetTargetedPosition();
    if (mTargeteer) {
        mTargeteer->SetPosition(from.mX, from.mY, from.mZ);
        // From the forearm to the target, then cut to unit length: a difference of (3, 0, 4)
        // becomes (0.6, 0, 0.8).
        McVector aim(target.mX - from.mX, target.mY - from.mY, target.mZ - from.mZ);
        aim.Normalize(kShortestAim);
        mTargeteer->SetDirection(aim.mX, aim.mY, aim.mZ);
    }
    result |= mDragger->Activate(target);
    return result;
}

void GcRuk::ActivateTelekinesis()
{
    if (!mReticle || !mMoveInterpreter)
        return;
    // Made on first use and reused afterwards. InitPower receives addresses inside the reticle and
    // the mover, which is why both must exist before this point.
    if (!mTelekinesis) {
        mTelekinesis = new GcTelekineticPower;
        mTelekinesis->InitPower(&mReticle->mTargetedPosition, &mMoveInterpreter->mPosition,
                                &mReticle->mElementTarget, &mReticle->mIgnoreTarget);
    }
    mTelekinesis->mActive = true;
}

void GcRuk::DeactivateTelekinesis()
{
    if (mTelekinesis && mTelekinesis->mActive)
        mTelekinesis->Deactivate();
}

void GcRuk::StartGlyph()
{
    if (mGlyph3)
        mGlyph3->Activate();
}

// A hero without this power counts as done, so a caller waiting for the end is not held up.
// Otherwise it must have found something and gone inactive again; being inactive alone is not
// enough.
bool GcRuk::GlyphDone()
{
    if (!mGlyph3)
        return true;
    return mGlyph3->mFound && !mGlyph3->mActive;
}

// Only begins the lift. The stored object makes CarryLift work on each Process call: it forces the
// move again if it is not playing, carries the object with the hand, and at the end of the
// animation tells the script, clears the object and lifts the creature pause.
void GcRuk::LiftObject(McIdentifier object)
{
    if (mMoveInterpreter)
        mMoveInterpreter->ForceAnim(kLiftSlot);
    mLiftObjID = object;
    McProcessManager::sCreaturePause = true;
}

// Marks the decoy for fading and removes nothing yet. FadeDecoy calls RealDeactivateIllusion once
// the model is fully transparent; until then ActivateIllusion can still bring the decoy back.
void GcRuk::DeactivateIllusion()
{
    if (mIllusionModel)
        mDeactivate = true;
}

void GcRuk::RealDeactivateIllusion()
{
    mIllusionModel = nullptr;
    mIllusionZirivuv = nullptr;
    mIllusionMatrixList.clear();
    mIllusionMatrixMapTable.clear();
    // Takes the target record off the decoy's position, which ActivateIllusion had put there.
    if (GcTargetObject* record = GcCandidateTargetsArray::GetRukTarget())
        record->SetTargetCollisionCenter();
    // Left set, the flag would make the next decoy fade from its first frame.
    mDeactivate = false;
}

// Changes two things that DeactivateConcealment must undo together: the AI's disregard of the
// hero, and the hero's transparency of 0.6, which replaces any fade in progress.
void GcRuk::ActivateConcealment()
{
    GcModelDirector::AIAllIgnoreRuk(true);
    SetTransparencyStopped(*this, 0.6f);
}

void GcRuk::DeactivateConcealment()
{
    GcModelDirector::AIAllIgnoreRuk(false);
    SetTransparencyStopped(*this, 1.0f);
}
