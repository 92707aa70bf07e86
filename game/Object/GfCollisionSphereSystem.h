#pragma once
// The collision system whose body is a sphere.

#include "Object/GfCollisionSystem.h"

class GcCollisionSphereSystem : public GcCollisionSystem {
    MR_DECLARE_TYPE_INFO(GcCollisionSphereSystem)

public:
    GcCollisionSphereSystem() = default;
    GcCollisionSphereSystem(McIdentifier id, _GcCollisionObjectType type) : GcCollisionSystem(id, type) {}

    // The sphere around the owner's local box min..max.
    void Init(const McPoint3d& min, const McPoint3d& max);
};
