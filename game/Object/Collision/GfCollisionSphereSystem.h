#pragma once
// The collision system whose body is a sphere: the base search, and every contact announced to
// the script before the base response.

#include "Object/Collision/GfCollisionSystem.h"

class GcCollisionSphereSystem : public GcCollisionSystem {
    MR_DECLARE_TYPE_INFO(GcCollisionSphereSystem)

public:
    GcCollisionSphereSystem() = default;
    GcCollisionSphereSystem(McIdentifier id, _GcCollisionObjectType type) : GcCollisionSystem(id, type) {}

    // The sphere around the owner's local box min..max; a second call replaces the sphere.
    void Init(const McPoint3d& min, const McPoint3d& max);
    // The sphere of the radius about the centre (a vine's).
    void Init(float radius, const McPoint3d& centre);
    // Nothing tested, records kept, when no flag is set.
    bool Collide(GcMoveInterpreter& mover, double step, MtUInt8 flags) override;
    MtLong Respond(GcMoveInterpreter& mover, double step, bool collided) override;
};
