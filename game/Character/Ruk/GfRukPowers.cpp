// The hero's powers that the script switches: telekinesis, the lift, the weather special, the
// decoy's end and concealment.
#include "Character/Ruk/GfRuk.h"

#include "Area/GfGame.h"
#include "Character/GfScriptEvents.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/MoveList/GfZorvZirivuv.h"
#include "Directors/GfModelDirector.h"
#include "ProjectilesAndTools/GfCandidateTargetsArray.h"
#include "ProjectilesAndTools/GfGlyph.h"
#include "ProjectilesAndTools/GfTargetingReticle.h"
#include "ProjectilesAndTools/GfTelekineticPower.h"
#include "foundation/MfProcessManager.h"
#include "render/MfDrawableModel.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"

namespace {

constexpr MtULong kLiftSlot = 33;

void SetTransparencyStopped(GcRuk& hero, float value)
{
    hero.mMdFade = false;
    hero.mFadeSpeed = 0.0f;
    hero.mTrans = value;
    if (hero.mpModel)
        hero.mpModel->SetTransparency(value);
}

} // namespace

void GcRuk::ActivateTelekinesis()
{
    if (!mReticle || !mMoveInterpreter)
        return;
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

void GcRuk::LiftObject(McIdentifier object)
{
    if (mMoveInterpreter)
        mMoveInterpreter->ForceAnim(kLiftSlot);
    mLiftObjID = object;
    McProcessManager::sCreaturePause = true;
}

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
    if (GcTargetObject* record = GcCandidateTargetsArray::GetRukTarget())
        record->SetTargetCollisionCenter();
    mDeactivate = false;
}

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
