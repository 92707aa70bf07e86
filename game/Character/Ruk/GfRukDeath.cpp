// The hero's death and revival, each with a flash at the hero and a fade of its model, and the
// hero's clean-up of what it registered with other services.
#include "Area/GfGame.h"
#include "Area/Loading/GfAreaLoader.h"
#include "Area/Save/GfSaver.h"
#include "Character/GfScriptEvents.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "ProjectilesAndTools/Powers/GfDragItem.h"
#include "ProjectilesAndTools/Powers/GfElementalPower.h"
#include "ProjectilesAndTools/Powers/GfGlyph.h"
#include "ProjectilesAndTools/Targeting/GfTargetingReticle.h"
#include "foundation/MfProcessManager.h"
#include "overlay/Hud/GfAnimSprite.h"
#include "overlay/Particles/GfEmitter.h"
#include "render/MfRenderNode.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"

namespace {

constexpr GeScriptEvents kAmmoChanged{50};
constexpr McIdentifier kFlashID{MrFourCC("deth")};
constexpr McIdentifier kFlashGroup{MrFourCC("lame")};
// The flash's length in tuned steps, a frame of its flip-book each.
constexpr MtULong kFlashFrames = 12;
constexpr MtULong kDeathBurstClass = 23;
constexpr MtUInt16 kRevivalAmmo = 50;

McPoint3d FlashPosition(const GcRuk& hero)
{
    McPoint3d at = hero.mMoveInterpreter ? hero.mMoveInterpreter->mPosition : McPoint3d();
    at.mY += 2.0f;
    return at;
}

// A flash still registered is shown where it is; a registration without its sprite is made
// anew, since the director refuses a second one under the same name.
void Flash(const McPoint3d& at)
{
    McRenderNode* node = GcNoLightDirector::Get(kFlashID, kNoIdentifier);
    if (!node || !node->mRenderObject) {
        if (node)
            GcNoLightDirector::Remove(kFlashID, kNoIdentifier);
        const McAutoRefPtr<GcAnimSprite> flash =
            new GcAnimSprite("flash", 8.0f, 8.0f, 12, 1, at.mX, at.mY, at.mZ,
                             _McBaseString("Root/data/art/particles/flash/flash"), false, false, 0.0f, true);
        GcNoLightDirector::AddAnimSprite(*flash, kFlashID, kFlashGroup);
    }
    GcNoLightDirector::Show(kFlashID, kNoIdentifier);
}

void StartTwinkle(GcRuk& hero, bool dying, float fadeSpeed)
{
    hero.mRukTwinkleInc = kFlashFrames;
    hero.mTwinkleSteps.Reset();
    hero.mDied = dying;
    hero.mTwinkleDirection = dying;
    hero.mMdFade = false;
    hero.mFadeSpeed = fadeSpeed;
}

} // namespace

void GcRuk::RukMustDie()
{
    StartTwinkle(*this, true, -mTrans * 10.0f);
    const McPoint3d at = FlashPosition(*this);
    if (mDragger && mDragger->IsActive())
        mDragger->DeActivate();
    Flash(at);
    GcEmitter::Create(kDeathBurstClass)->Set(at, true, nullptr);
    if (auto* area = dynamic_cast<GcAreaLoader*>(GcAreaDirector::Get(GcAreaDirector::sCurAreaID)))
        area->ShowPickups();
    GcModelDirector::ResetCharacters();
    if (mGlyph3)
        mGlyph3->Deactivate();
    if (mIllusionModel)
        RealDeactivateIllusion();
}

void GcRuk::RukIsAlive()
{
    StartTwinkle(*this, false, (1.0f - mTrans) * 1.0f);
    Flash(FlashPosition(*this));
    if (GcSaver::sAmmoCount < kRevivalAmmo) {
        GcSaver::sAmmoCount = kRevivalAmmo;
        if (GcGame::sVM)
            GcGame::sVM->Call("OnEvent", CreateVariant(kAmmoChanged), CreateVariant(MtULong(kRevivalAmmo)));
    }
    ResetEmitters();
}

void GcRuk::CleanUp()
{
    if (mElemental)
        mElemental->CleanUp();
    if (mDragger)
        mDragger->CleanUp(mControllerID);
    if (mReticle) {
        mReticle->CleanUp();
        if (gProcessManager)
            gProcessManager->RemoveProcess(mReticle, McProcessManager::kPriority2);
    }
    if (mGlyph3)
        mGlyph3->Deactivate();
    GcCharacter::CleanUp();
    RemoveJokeKey();
}
