// The script class "GcMudBoss". A method called without a boss does nothing and answers the
// empty value or 0.
#include "Character/Bosses/GfMudBoss.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "ProjectilesAndTools/GfVectorProjectile.h"
#include "script/osi/MfOSIBinding.h"

namespace {

using B = GcMudBoss;

B* CreateMudBoss(_McBaseString name, McIdentifier controllerID)
{
    return B::CreateMudBoss(name.c_str(), controllerID);
}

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

MtULong GetBoneIndex(B* b, McIdentifier bone)
{
    return b ? b->GetBoneIndex(bone) : GcCharacter::kNoBone;
}

void SetSplitAnimation(B* b, McIdentifier animation, float time)
{
    if (b && b->mMoveInterpreter) {
        b->mMoveInterpreter->mSplitAnimationID = animation;
        b->mMoveInterpreter->mSplitTime = time;
    }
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

void SetDoProcess(B* b, bool on)
{
    if (b)
        b->SetDoProcess(on);
}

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

void CleanUp(B* b)
{
    if (b)
        b->CleanUp();
}

template <int Axis> float GetPosition(B* b)
{
    if (!b || !b->mMoveInterpreter)
        return 0.0f;
    const McPoint3d& p = b->mMoveInterpreter->mPosition;
    return Axis == 0 ? p.mX : Axis == 1 ? p.mY : p.mZ;
}

template <int Axis> float GetCamPos(B* b)
{
    if (!b)
        return 0.0f;
    return Axis == 0 ? b->GetCamPosX() : Axis == 1 ? b->GetCamPosY() : b->GetCamPosZ();
}

void Emitter(B*, MtULong, MtULong) {}

template <auto F> void Add(const char* name)
{
    MrOSIRegisterMethod<F>(GetGlobalOSISystem(), "GcMudBoss", name);
}

struct McMudBossRegistration {
    McMudBossRegistration()
    {
        Add<&CreateMudBoss>("CreateMudBoss");
        Add<&ThrowMudBall>("ThrowMudBall");
        Add<&GetMudBallX>("GetMudBallX");
        Add<&GetMudBallY>("GetMudBallY");
        Add<&GetMudBallZ>("GetMudBallZ");
        Add<&GetBoneIndex>("GetBoneIndex");
        Add<&SetSplitAnimation>("SetSplitAnimation");
        Add<&SetUp>("SetUp");
        Add<&Reset>("Reset");
        Add<&SetDoProcess>("SetDoProcess");
        Add<&Morph>("Morph");
        Add<&Shrink>("Shrink");
        Add<&CleanUp>("CleanUp");
        Add<&GetPosition<0>>("GetPositionX");
        Add<&GetPosition<1>>("GetPositionY");
        Add<&GetPosition<2>>("GetPositionZ");
        Add<&GetCamPos<0>>("GetCamPosX");
        Add<&GetCamPos<1>>("GetCamPosY");
        Add<&GetCamPos<2>>("GetCamPosZ");
        Add<&Emitter>("EmitterBegin");
        Add<&Emitter>("EmitterEnd");
    }
} sMudBossRegistration;

} // namespace

void GrLinkMudBossScript() {}
