#include "Character/Ruk/GfRuk.h"

#include "Area/GfGame.h"
#include "Area/Save/GfSaver.h"
#include "Character/GfScriptEvents.h"
#include "Character/MoveList/GfZorvZirivuv.h"
#include "Character/Ruk/GfRukScript.h"
#include "Character/Ruk/GfShield.h"
#include "Object/Collision/GfCollisionSystem.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "ProjectilesAndTools/GfDragItem.h"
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
    AddGroundSprites();
    AddLights();
    SetUpEmitters();
    // Without a shadow model or a stencil buffer the hero falls back to a sprite shadow.
    SetShadowType(MODEL_SHADOW);
    GcSaver::sAmmoCount = mMaxAmmo;
    if (GcGame::sVM)
        GcGame::sVM->Call("OnEvent", CreateVariant(kAmmoChanged), CreateVariant(GcSaver::sAmmoCount));
}

void GcRuk::CleanUp()
{
    if (mDragger)
        mDragger->CleanUp(mControllerID);
    GcCharacter::CleanUp();
}

void GcRuk::UseGroupClock(double& time, double& step) const
{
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

void GcRuk::CheckCollisionsInGroup(double step)
{
    if (mCollisionPhysics)
        mCollisionPhysics->CheckCollisions(step);
}

void GcRuk::CheckSecondaryCollisionsInGroup(double step)
{
    if (mCollisionPhysics)
        mCollisionPhysics->CheckSecondaryCollisions(step);
}

void GcRuk::ClearTransformedInGroup(bool secondary)
{
    if (!mCollisionPhysics)
        return;
    if (GcCollisionSystem* system = mCollisionPhysics->mSystemArray[secondary ? 1 : 0])
        system->mAlreadyTransformed = false;
}
