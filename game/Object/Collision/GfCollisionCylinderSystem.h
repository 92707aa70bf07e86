#pragma once
// The collision system whose body is an upright cylinder: the base search, and every contact
// announced to the script before the base response.

#include "Object/Collision/GfCollisionSystem.h"

class GcCollisionCylinderSystem : public GcCollisionSystem {
    MR_DECLARE_TYPE_INFO(GcCollisionCylinderSystem)

public:
    GcCollisionCylinderSystem() = default;
    GcCollisionCylinderSystem(McIdentifier id, _GcCollisionObjectType type) : GcCollisionSystem(id, type) {}

    // The cylinder of the owner's local box min..max.
    void Init(const McPoint3d& min, const McPoint3d& max);
    // Nothing tested, records kept, when no flag is set.
    bool Collide(GcMoveInterpreter& mover, double step, MtUInt8 flags) override;
    MtLong Respond(GcMoveInterpreter& mover, double step, bool collided) override;
};
