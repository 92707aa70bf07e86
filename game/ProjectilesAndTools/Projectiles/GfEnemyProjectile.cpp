/*
 * Ties a projectile's flight to the art it carries and narrows its collisions to the main
 * character. Launch shows the sprite or the object and then registers the projectile through the
 * base; AcceptPosition moves the same art after a step; Cleanup takes the art away before the base
 * leaves the physics group. The art pointers stay set after a clean-up, so a later Launch can show
 * the same art again.
 */
#include "ProjectilesAndTools/Projectiles/GfEnemyProjectile.h"
#include "Area/GfGame.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Object/Collision/GfCollisionSystem.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "overlay/Hud/GfAnimSprite.h"

GcEnemyProjectile::GcEnemyProjectile(_GcEnemyProjectileType type) : mProjType(type) {}

GcEnemyProjectile::~GcEnemyProjectile()
{
    // A virtual call made during destruction goes no further than this class; the qualified name
    // makes that plain.
    GcEnemyProjectile::Cleanup();
}

void GcEnemyProjectile::Launch(MtUInt8 kind)
{
    if (mRemoveMe)
        return;
    if (mProjType == kSpriteProj && mpArt) {
        // The clean-up removes the sprite from the director, so each launch adds it again; an
        // object stays registered and only needs showing.
        GcNoLightDirector::AddAnimSprite(*mpArt, mID, mID);
        GcNoLightDirector::Show(mID, mID);
        mpArt->SetPosition(mPosition);
    } else if (mProjType == kMoveableObjProj && mpObject) {
        GcAreaDirector::Show(mID, kNoIdentifier);
        AcceptPosition();
    }
    GcProjectile::Launch(kind);
}

void GcEnemyProjectile::AcceptPosition()
{
    if (mProjType == kSpriteProj && mpArt)
        mpArt->SetPosition(mPosition);
    else if (mProjType == kMoveableObjProj && mpObject) {
        // The interpreter and the motion system are each given the position, and either may be
        // absent.
        if (mpObject->mMoveInterpreter)
            mpObject->mMoveInterpreter->SetPosition(mPosition, false);
        if (mpObject->mMotionSystem)
            mpObject->mMotionSystem->SetObjLoc(mPosition);
    }
}

bool GcEnemyProjectile::CheckCollisions(GcCollisionSystem* system)
{
    if (!system || system->mObjectID != GcGame::MainCharacterID())
        return false;
    return GcProjectile::CheckCollisions(system);
}

void GcEnemyProjectile::CleanupArt()
{
    // Only our own art: another projectile may have taken the identifier since.
    if (mProjType == kSpriteProj && mpArt) {
        McRenderNode* node = GcNoLightDirector::Get(mID, kNoIdentifier);
        if (node && static_cast<McRenderObject*>(node->mRenderObject) == static_cast<McRenderObject*>(mpArt))
            GcNoLightDirector::Remove(mID, kNoIdentifier);
    } else if (mProjType == kMoveableObjProj && mpObject &&
               GcAreaDirector::Get(mID) == static_cast<GcMoveableObj*>(mpObject))
        GcAreaDirector::Hide(mID, kNoIdentifier);
}

void GcEnemyProjectile::Cleanup()
{
    CleanupArt();
    GcProjectile::Cleanup();
}
