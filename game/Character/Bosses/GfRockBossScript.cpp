// The script class "GcRockBoss". A method called without a boss does nothing and answers the
// empty value or 0.
#include "Character/Bosses/GfRockBoss.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "ProjectilesAndTools/GfVectorProjectile.h"
#include "script/osi/MfOSIBinding.h"

namespace {

using B = GcRockBoss;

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

void SetDoProcess(B* b, bool on)
{
    if (b)
        b->SetDoProcess(on);
}

void KickBoulder(B* b, McIdentifier id)
{
    if (b)
        b->KickBoulder(id);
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

void Emitter(B*, MtULong, MtULong) {}

template <auto F> void Add(const char* name, int minArgs = -1)
{
    MrOSIRegisterMethod<F>(GetGlobalOSISystem(), "GcRockBoss", name, minArgs);
}

struct McRockBossRegistration {
    McRockBossRegistration()
    {
        Add<&CreateRockBoss>("CreateRockBoss");
        Add<&MorphCharacter>("MorphCharacter", 4);
        Add<&MorphCharacterMid>("MorphCharacterMid", 5);
        Add<&ThrowBoulder>("ThrowBoulder");
        Add<&GetBoulderX>("GetBoulderX");
        Add<&GetBoulderY>("GetBoulderY");
        Add<&GetBoulderZ>("GetBoulderZ");
        Add<&GetBoneIndex>("GetBoneIndex");
        Add<&SetSplitAnimation>("SetSplitAnimation");
        Add<&SetDisplayMorphModel>("SetDisplayMorphModel");
        Add<&SetUp>("SetUp");
        Add<&Reset>("Reset");
        Add<&SetDoProcess>("SetDoProcess");
        Add<&KickBoulder>("KickBoulder");
        Add<&CleanUp>("CleanUp");
        Add<&GetPosition<0>>("GetPositionX");
        Add<&GetPosition<1>>("GetPositionY");
        Add<&GetPosition<2>>("GetPositionZ");
        Add<&Emitter>("EmitterBegin");
        Add<&Emitter>("EmitterEnd");
    }
} sRockBossRegistration;

} // namespace

void GrLinkRockBossScript() {}
