#pragma once
// A projectile as the collision-physics group reaches it: its identifier, its current and
// previous position and its own hit test against a collision system. The projectile family
// derives from it.

#include "foundation/MfIdentifier.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfReferenceCountable.h"

class GcCollisionSystem;

class GcProjectile : public MxReferenceCountable {
public:
    McIdentifier GetID() const { return mID; }
    const McPoint3d& GetPosition() const { return mPosition; }
    const McPoint3d& GetOldPosition() const { return mOldPosition; }
    // The projectile's own hit test against the system's volume; a projectile that tests
    // nothing never hits.
    virtual bool CheckCollisions(GcCollisionSystem*) { return false; }

    McIdentifier mID{kNoIdentifier};
    McPoint3d mPosition;
    McPoint3d mOldPosition;
};
