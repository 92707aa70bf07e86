// The rock boss's boulders: thrown at the hero and kicked back along his facing.
#include "Area/GfGame.h"
#include "Character/Bosses/GfRockBoss.h"
#include "Character/Bosses/GfScriptedBoss.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfAreaDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "ProjectilesAndTools/Projectiles/GfVectorProjectile.h"
#include "script/osi/MfOSIBinding.h"

#include <algorithm>

void GcRockBoss::ThrowBoulder(GcVectorProjectile* boulder, MtULong bone)
{
    if (!boulder || bone >= mMatrixList.size() || !GcGame::sRuk || !GcGame::sRuk->mMoveInterpreter)
        return;
    const McPoint3d from(mMatrixList[bone]._41, mMatrixList[bone]._42, mMatrixList[bone]._43);
    // The aim is 2 above the hero's position rather than at it.
    const McPoint3d to = GcGame::sRuk->mMoveInterpreter->mPosition + McPoint3d(0.0f, 2.0f, 0.0f);
    // The distance is measured from the boss, though the flight starts at the bone. A hero 30 away
    // gets a boulder at 45, one 80 away a boulder at 80.
    boulder->SetSpeed(std::max(MrDistanceBetweenPoints(mMoveInterpreter->mPosition, to, false), 45.0f));
    boulder->Launch(from, to);
}

void GcRockBoss::KickBoulder(McIdentifier id)
{
    GcVectorProjectile* boulder = nullptr;
    for (const McAutoRefPtr<GcVectorProjectile>& slot : mBoulders)
        if (slot && slot->GetID() == id)
            boulder = slot;
    // The area object with the boulder's identifier supplies the place the kick starts from. The
    // cast gives null for no object or one of another type, and then nothing is changed.
    auto* lying = dynamic_cast<GcMoveableObj*>(GcAreaDirector::Get(id));
    GcRuk* hero = GcGame::sRuk;
    if (!boulder || !lying || !lying->mMoveInterpreter || !hero || !hero->mMoveInterpreter)
        return;
    // From here on CheckCollisions tests the boulders against the boss's body. Before a kick it
    // does not, so a boulder leaving the boss's own bone cannot count as a hit.
    mRockFlags |= kRockKicked;
    // The stored forward vector is brought up to date first, so that the kick follows the hero's
    // present facing.
    hero->mMoveInterpreter->UpdateForwardVector();
    const McVector f = hero->mMoveInterpreter->GetForwardVector();
    McPoint3d to = hero->mMoveInterpreter->mPosition + McPoint3d(f.mX, f.mY, f.mZ) * 1000.0f;
    // 267.9492 is 1000 times the tangent of 15 degrees. A hero at the origin facing +Z gives the
    // aim point (0, 267.9, 1000).
    to.mY += 267.9492f;
    boulder->Launch(lying->mMoveInterpreter->mPosition, to);
    GcCollisionPhysicsGroup::TogglePointProjectileOnOff(id, false);
    // AnimationEnded sends the same event number for each boulder when 'rk11' ends.
    GrBossScriptEvent(53, CreateVariant(id.mIdentifier));
}

float GcRockBoss::GetBoulderX(GcVectorProjectile* boulder)
{
    return boulder ? boulder->GetPosition().mX : 0.0f;
}

float GcRockBoss::GetBoulderY(GcVectorProjectile* boulder)
{
    return boulder ? boulder->GetPosition().mY : 0.0f;
}

float GcRockBoss::GetBoulderZ(GcVectorProjectile* boulder)
{
    return boulder ? boulder->GetPosition().mZ : 0.0f;
}
