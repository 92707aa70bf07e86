#include "Character/Ruk/GfRuk.h"

#include "Area/GfGame.h"
#include "Area/Save/GfSaver.h"
#include "Character/GfScriptEvents.h"
#include "Object/Collision/GfCollisionSystem.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "foundation/MfSharedConstants.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"

namespace {

constexpr GeScriptEvents kAmmoChanged{50};

} // namespace

GcRuk::GcRuk(const char* name, McIdentifier heroID, const char* path)
    : GcCharacter(name, heroID, kCont1, kNormalInput, kCont1, path)
{
    mShadowType = MODEL_SHADOW;
    GcSaver::sAmmoCount = mMaxAmmo;
    if (GcGame::sVM)
        GcGame::sVM->Call("OnEvent", CreateVariant(kAmmoChanged), CreateVariant(GcSaver::sAmmoCount));
}

void GcRuk::UseGroupClock(double& time, double& step) const
{
    if (mNewCurrent != 0.0) {
        time = mNewCurrent;
        step = mNewDelta;
    }
}

bool GcRuk::PreProcess(double time, double step)
{
    HandleVine(time, step);
    UseGroupClock(time, step);
    return GcCharacter::PreProcess(time, step);
}

bool GcRuk::Process(double time, double step)
{
    UseGroupClock(time, step);
    return GcCharacter::Process(time, step);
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
