/*
 * Moves a point through the world one step at a time and sweeps the segment between its previous
 * and current positions for hits. Process runs CalcPosition, then CheckMainGeometry, then on a hit
 * MainGeometryRespond, and last AcceptPosition. CheckCollisions sweeps the same segment against a
 * single collision system. Both tests rely on mOldPosition and mPosition, and both add four offset
 * rays when the projectile has a radius. A kill only sets mRemoveMe; the following Process does
 * the clean-up.
 */
#include "ProjectilesAndTools/Projectiles/GfProjectile.h"
#include "Area/GfGame.h"
#include "Character/GfScriptEvents.h"
#include "Directors/GfAreaDirector.h"
#include "Object/Collision/GfCollisionSystem.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "foundation/MfElapsedStep.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"

#include <cmath>

McVector GrProjectileDirection(const McPoint3d& from, const McPoint3d& to)
{
    const McPoint3d move = to - from;
    const float length = std::sqrt(move.mX * move.mX + move.mY * move.mY + move.mZ * move.mZ);
    // The negated comparison also sends a length that is not a number to +z, and it keeps the
    // division below away from zero.
    if (!(length > kProjectileDirectionTolerance))
        return kZAxis;
    // From (0, 0, 0) to (3, 0, 4) the length is 5, the inverse 0.2 and the result (0.6, 0, 0.8).
    const float inverse = 1.0f / length;
    return McVector(move.mX * inverse, move.mY * inverse, move.mZ * inverse);
}

bool GcProjectile::Process(double time, double step)
{
    if (mRemoveMe) {
        Cleanup();
        return true;
    }
    // Must come before CalcPosition: the old position is the start of the segment that the sweeps
    // test.
    mOldPosition = mPosition;
    CalcPosition(time, MrElapsedStep(step));
    if (CheckMainGeometry())
        MainGeometryRespond();
    AcceptPosition();
    return true;
}

void GcProjectile::SetPosition(float x, float y, float z)
{
    mOldPosition = mPosition;
    mPosition = McPoint3d(x, y, z);
}

void GcProjectile::Launch(MtUInt8 kind)
{
    // A launch in flight keeps the one registration.
    if (!mRemoveMe && !GcCollisionPhysicsGroup::HasPointProjectile(this))
        GcCollisionPhysicsGroup::AddPointProjectile(this, true, kind);
}

bool GcProjectile::CheckMainGeometry()
{
    // The moving models are the concern of the characters' own casts, not of the projectile's.
    auto* const movingModels = GcOctreeDirector::sCollisionModel;
    // This pointer is shared by the whole octree director, so every path below must reach the line
    // that restores it; an early return would leave the moving models out of later casts.
    GcOctreeDirector::sCollisionModel = nullptr;
    bool hit = false;
    McPoint3d point;
    if (GcOctreeDirector::CastRayBool(mOldPosition, mPosition, point))
        hit = true;
    McIdentifier object{kNoIdentifier};
    // An object found under the projectile's own identifier is its own art and does not count as a
    // hit.
    if (GcAreaDirector::CastRay(mOldPosition, mPosition, point, &object, false) && object != mID)
        hit = true;
    if (CheckRadiusMainCollision(mOldPosition, mPosition, point))
        hit = true;
    GcOctreeDirector::sCollisionModel = movingModels;
    return hit;
}

template <class Cast>
bool GcProjectile::CastRadiusRays(const McPoint3d& from, const McPoint3d& to, Cast cast) const
{
    // A radius that is zero, negative or not a number leaves only the centre line.
    if (!(mCollisionRadius > 0.0f))
        return false;
    const McPoint3d move = to - from;
    const McVector moveVector(move.mX, move.mY, move.mZ);
    const McVector direction = GrProjectileDirection(from, to);
    for (GeSide side : {kLeftSide, kRightSide, kTopSide, kBottomSide}) {
        McPoint3d start, end;
        GetRadiusRay(side, moveVector, direction, from, start, end);
        if (cast(start, end))
            return true;
    }
    return false;
}

bool GcProjectile::CheckRadiusMainCollision(const McPoint3d& from, const McPoint3d& to, McPoint3d& hit) const
{
    return CastRadiusRays(from, to, [&hit](McPoint3d& start, McPoint3d& end) {
        return GcOctreeDirector::CastRayBool(start, end, hit);
    });
}

bool GcProjectile::CheckRadiusCollision(GcCollisionSystem* system, const McPoint3d& from, const McPoint3d& to,
                                        McPoint3d& hit) const
{
    return CastRadiusRays(from, to, [system, &hit](McPoint3d& start, McPoint3d& end) {
        return system->CastRay(start, end, hit);
    });
}

void GcProjectile::GetRadiusRay(GeSide side, const McVector& move, const McVector& direction,
                                const McPoint3d& from, McPoint3d& start, McPoint3d& end) const
{
    // The side offsets are the direction turned a quarter in the xz plane. With direction (0.6, 0,
    // 0.8) and radius 0.5, right is (-0.4, 0, 0.3) and left is (0.4, 0, -0.3). Top and bottom
    // shift along y whatever the direction.
    const float r = mCollisionRadius;
    McPoint3d offset;
    switch (side) {
    case kRightSide:
        offset = McPoint3d(-direction.mZ * r, 0.0f, direction.mX * r);
        break;
    case kLeftSide:
        offset = McPoint3d(direction.mZ * r, 0.0f, -direction.mX * r);
        break;
    case kTopSide:
        offset = McPoint3d(0.0f, r, 0.0f);
        break;
    case kBottomSide:
        offset = McPoint3d(0.0f, -r, 0.0f);
        break;
    default:
        return;
    }
    start = from + offset;
    // The full move is added, not the unit direction, so the ray is as long as the step.
    end = start + McPoint3d(move.mX, move.mY, move.mZ);
}

bool GcProjectile::CheckCollisions(GcCollisionSystem* system)
{
    if (!system)
        return false;
    McPoint3d hit;
    if (system->CastRay(mPosition, mOldPosition, hit))
        return true;
    return CheckRadiusCollision(system, mOldPosition, mPosition, hit);
}

void GcProjectile::MainGeometryRespond()
{
    // The script is told before the kill, with mPosition as the end of the step, not the point of
    // contact.
    TellScriptOfWallHit();
    Kill();
}

void GcProjectile::TellScriptOfWallHit() const
{
    if (GcGame::sVM)
        GcGame::sVM->Call("OnEvent", CreateVariant(GeScriptEvents(19)), CreateVariant(MrFourCC("wall")),
                          CreateVariant(mID.mIdentifier), CreateVariant(mPosition.mX),
                          CreateVariant(mPosition.mY), CreateVariant(mPosition.mZ));
}

void GcProjectile::Cleanup()
{
    GcCollisionPhysicsGroup::RemovePointProjectile(this);
    // Launch refuses a marked projectile, so clearing the mark is what makes another launch
    // possible.
    mRemoveMe = false;
}
