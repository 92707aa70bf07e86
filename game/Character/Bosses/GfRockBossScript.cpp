// The script class "GcRockBoss". A method called without a boss does nothing and answers the
// empty value or 0.
#include "Character/Bosses/GfBossScriptRows.h"
#include "Character/Bosses/GfRockBoss.h"
#include "ProjectilesAndTools/Projectiles/GfVectorProjectile.h"
#include "script/osi/MfOSIBinding.h"

namespace {

using B = GcRockBoss;
using Rows = GtScriptedBossRows<B>;

// Only the script's string differs here from the class's own function. The pointer from c_str() is
// good until this call returns, because the by-value name dies with it.
B* CreateRockBoss(_McBaseString name, McIdentifier controllerID)
{
    return B::CreateRockBoss(name.c_str(), controllerID);
}

void MorphCharacter(B* b, MtULong first, MtULong end, float duration, bool flag)
{
    if (b)
        b->MorphCharacter(first, end, duration, flag);
}

void MorphCharacterMid(B* b, MtULong first, MtULong middle, MtULong end, float duration, bool flag)
{
    if (b)
        b->MorphCharacterMid(first, middle, end, duration, flag);
}

void ThrowBoulder(B* b, GcVectorProjectile* boulder, MtULong bone)
{
    if (b)
        b->ThrowBoulder(boulder, bone);
}

// The answer 0 for no boss cannot be told from a real coordinate of 0, so a script that must know
// the difference has to test the boss first.
float GetBoulderX(B* b, GcVectorProjectile* boulder)
{
    return b ? b->GetBoulderX(boulder) : 0.0f;
}

float GetBoulderY(B* b, GcVectorProjectile* boulder)
{
    return b ? b->GetBoulderY(boulder) : 0.0f;
}

float GetBoulderZ(B* b, GcVectorProjectile* boulder)
{
    return b ? b->GetBoulderZ(boulder) : 0.0f;
}

void SetDisplayMorphModel(B* b, MtULong model)
{
    if (b)
        b->SetDisplayMorphModel(model);
}

void SetUp(B* b, float x, float y, float z, float yaw)
{
    if (b)
        b->SetUp(x, y, z, yaw);
}

void Reset(B* b, float x, float y, float z, float yaw)
{
    if (b)
        b->Reset(x, y, z, yaw);
}

void KickBoulder(B* b, McIdentifier id)
{
    if (b)
        b->KickBoulder(id);
}

// The function is a template argument, so its signature is known to the binding at compile time,
// while the script name is free text that must match what scripts call.
template <auto F> void Add(const char* name, int minArgs = -1)
{
    MrOSIRegisterMethod<F>(GetGlobalOSISystem(), "GcRockBoss", name, minArgs);
}

// The constructor of the one static object below does the registering during static
// initialisation, so GetGlobalOSISystem has to work that early.
struct McRockBossRegistration {
    McRockBossRegistration()
    {
        Add<&CreateRockBoss>("CreateRockBoss");
        // The minimum is one below the C++ parameter count with the boss included: 4 against five
        // here, 5 against six for MorphCharacterMid. Change it together with the signature.
        Add<&MorphCharacter>("MorphCharacter", 4);
        Add<&MorphCharacterMid>("MorphCharacterMid", 5);
        Add<&ThrowBoulder>("ThrowBoulder");
        Add<&GetBoulderX>("GetBoulderX");
        Add<&GetBoulderY>("GetBoulderY");
        Add<&GetBoulderZ>("GetBoulderZ");
        Add<&Rows::GetBoneIndex>("GetBoneIndex");
        Add<&Rows::SetSplitAnimation>("SetSplitAnimation");
        Add<&SetDisplayMorphModel>("SetDisplayMorphModel");
        Add<&SetUp>("SetUp");
        Add<&Reset>("Reset");
        Add<&Rows::SetDoProcess>("SetDoProcess");
        Add<&KickBoulder>("KickBoulder");
        Add<&Rows::CleanUp>("CleanUp");
        // The template index picks the coordinate, 0 for X, 1 for Y and 2 for Z. A mixed-up pair
        // would still compile.
        Add<&Rows::GetPosition<0>>("GetPositionX");
        Add<&Rows::GetPosition<1>>("GetPositionY");
        Add<&Rows::GetPosition<2>>("GetPositionZ");
        // Both names are bound to the same function, so a script gets the same behaviour from
        // either.
        Add<&Rows::Emitter>("EmitterBegin");
        Add<&Rows::Emitter>("EmitterEnd");
    }
} sRockBossRegistration;

} // namespace

// Empty on purpose: a call from another object file makes the linker take this one out of a static
// library, and the registration object comes with it.
void GrLinkRockBossScript() {}
