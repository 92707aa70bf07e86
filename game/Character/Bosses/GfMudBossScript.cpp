// The script class "GcMudBoss". A method called without a boss does nothing and answers the
// empty value or 0.
#include "Character/Bosses/GfBossScriptRows.h"
#include "Character/Bosses/GfMudBoss.h"
#include "ProjectilesAndTools/Projectiles/GfVectorProjectile.h"
#include "script/osi/MfOSIBinding.h"

namespace {

using B = GcMudBoss;
using Rows = GtScriptedBossRows<B>;

// The name is taken by value from the script, and its characters stay valid for the whole call
// below.
B* CreateMudBoss(_McBaseString name, McIdentifier controllerID)
{
    return B::CreateMudBoss(name.c_str(), controllerID);
}

// Two layers of checks apply: the boss is tested here, while the ball, the bone and the hero are
// tested in the method itself.
void ThrowMudBall(B* b, GcVectorProjectile* ball, MtULong bone)
{
    if (b)
        b->ThrowMudBall(ball, bone);
}

float GetMudBallX(B* b, GcVectorProjectile* ball)
{
    return b ? b->GetMudBallX(ball) : 0.0f;
}

float GetMudBallY(B* b, GcVectorProjectile* ball)
{
    return b ? b->GetMudBallY(ball) : 0.0f;
}

float GetMudBallZ(B* b, GcVectorProjectile* ball)
{
    return b ? b->GetMudBallZ(ball) : 0.0f;
}

void SetUp(B* b, float x, float y, float z, float heading, float velocity)
{
    if (b)
        b->SetUp(x, y, z, heading, velocity);
}

void Reset(B* b, float x, float y, float z, float heading)
{
    if (b)
        b->Reset(x, y, z, heading);
}

// The script's number is cut to 16 bits before it is compared, so 65537 would act as kind 1.
void Morph(B* b, MtULong kind, float time)
{
    if (b)
        b->Morph(MtUInt16(kind), time);
}

void Shrink(B* b, float amount)
{
    if (b)
        b->Shrink(amount);
}

// One template serves the three camera getters; an Axis other than 0 or 1 gives Z.
template <int Axis> float GetCamPos(B* b)
{
    if (!b)
        return 0.0f;
    return Axis == 0 ? b->GetCamPosX() : Axis == 1 ? b->GetCamPosY() : b->GetCamPosZ();
}

// The function is a template argument, so each registered method gets its own binding, made from
// that function's signature.
template <auto F> void Add(const char* name)
{
    MrOSIRegisterMethod<F>(GetGlobalOSISystem(), "GcMudBoss", name);
}

// The constructor of the static object below registers the names at program start, before main
// runs in the usual case. Scripts find the methods by these strings, so a changed string breaks
// the scripts that call it.
struct McMudBossRegistration {
    McMudBossRegistration()
    {
        Add<&CreateMudBoss>("CreateMudBoss");
        Add<&ThrowMudBall>("ThrowMudBall");
        Add<&GetMudBallX>("GetMudBallX");
        Add<&GetMudBallY>("GetMudBallY");
        Add<&GetMudBallZ>("GetMudBallZ");
        Add<&Rows::GetBoneIndex>("GetBoneIndex");
        Add<&Rows::SetSplitAnimation>("SetSplitAnimation");
        Add<&SetUp>("SetUp");
        Add<&Reset>("Reset");
        Add<&Rows::SetDoProcess>("SetDoProcess");
        Add<&Morph>("Morph");
        Add<&Shrink>("Shrink");
        Add<&Rows::CleanUp>("CleanUp");
        Add<&Rows::GetPosition<0>>("GetPositionX");
        Add<&Rows::GetPosition<1>>("GetPositionY");
        Add<&Rows::GetPosition<2>>("GetPositionZ");
        Add<&GetCamPos<0>>("GetCamPosX");
        Add<&GetCamPos<1>>("GetCamPosY");
        Add<&GetCamPos<2>>("GetCamPosZ");
        // Both emitter names share one function.
        Add<&Rows::Emitter>("EmitterBegin");
        Add<&Rows::Emitter>("EmitterEnd");
    }
} sMudBossRegistration;

} // namespace

// Calling this empty function from elsewhere makes the linker keep this object file, and with it
// the static registration above.
void GrLinkMudBossScript() {}
