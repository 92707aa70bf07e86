#pragma once
// The collision system whose body is a prism: a box from the owner's corners or an outline read
// from its "collide.cdx"; contacts announced to the script before the base response.

#include "Object/Collision/GfCollisionSystem.h"

class GcCollisionPolySystem : public GcCollisionSystem {
    MR_DECLARE_TYPE_INFO(GcCollisionPolySystem)

public:
    GcCollisionPolySystem() = default;
    GcCollisionPolySystem(McIdentifier id, _GcCollisionObjectType type) : GcCollisionSystem(id, type) {}

    // Exactly kCreatePolyBox: the box min..max. Exactly kCreatePolyFile: the outline of the file
    // at path (closed again once read); a file that cannot be opened leaves no volume and raises
    // the file manager's error again, a damaged one raises the reader's. Anything else: nothing.
    void Init(const McPoint3d& min, const McPoint3d& max, MtULong creationFlags, const char* path);
    bool Collide(GcMoveInterpreter& mover, double step, MtUInt8 flags) override;
    MtLong Respond(GcMoveInterpreter& mover, double step, bool collided) override;
};
