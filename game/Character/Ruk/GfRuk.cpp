/*
 * Builds the hero's tools, power, effects and shadow on top of the character, and runs its pose
 * step on the object group's clock. SetGroupClock stores a time and step, and AnimateInGroup puts
 * them in place of the frame's before it calls Animate.
 */
#include "Character/Ruk/GfRuk.h"

#include "Area/GfGame.h"
#include "Area/Save/GfSaver.h"
#include "Character/GfScriptEvents.h"
#include "Character/MoveList/GfZorvZirivuv.h"
#include "Character/Ruk/GfRukScript.h"
#include "Character/Ruk/GfShield.h"
#include "Object/Collision/GfCollisionSystem.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "ProjectilesAndTools/Powers/GfDragItem.h"
#include "ProjectilesAndTools/Powers/GfElementalPower.h"
#include "ProjectilesAndTools/Powers/GfGlyph.h"
#include "ProjectilesAndTools/Powers/GfTelekineticPower.h"
#include "ProjectilesAndTools/Targeting/GfTargetingReticle.h"
#include "foundation/MfProcessManager.h"
#include "foundation/MfSharedConstants.h"
#include "render/MfDrawableModel.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"

namespace {

constexpr GeScriptEvents kAmmoChanged{50};

// Wherever the hero is linked, its script class is.
const bool theScriptClassLinked = (GrLinkRukScript(), true);

} // namespace

GcRuk::GcRuk() = default;

GcRuk::GcRuk(const char* name, McIdentifier heroID, const char* path)
    : GcCharacter(name, heroID, kCont1, kNormalInput, kCont1, path)
{
    mShield = new GcShield;
    mDragger = new GcDragItem;
    mReticle = new GcTargetingReticle;
    // Without a process manager the reticle is still made; it is just not added as a process.
    if (gProcessManager)
        gProcessManager->AddProcess(mReticle, McProcessManager::kPriority2);
    mElemental = new GcElementalPower;
    SetupElementalPower(125.0f, 1.0f, 2.0f, 0.0f, 22);
    AddGroundSprites();
    AddLights();
    SetUpEmitters();
    // Without a shadow model or a stencil buffer the hero falls back to a sprite shadow.
    SetShadowType(MODEL_SHADOW);
    mGlyph3 = new GcGlyph(mCharacterID);
    // Set before the event, which carries this count: the 250 that mMaxAmmo starts with.
    GcSaver::sAmmoCount = mMaxAmmo;
    if (GcGame::sVM)
        GcGame::sVM->Call("OnEvent", CreateVariant(kAmmoChanged), CreateVariant(GcSaver::sAmmoCount));
    InstallJokeKey();
}

void GcRuk::UseGroupClock(double& time, double& step) const
{
    // Time 0 means no group clock. Both values change together, so a step is never paired with the
    // other clock's time.
    if (mNewCurrent != 0.0) {
        time = mNewCurrent;
        step = mNewDelta;
    }
}

void GcRuk::AnimateInGroup(double time, double step)
{
    UseGroupClock(time, step);
    Animate(time, step);
}
