#pragma once
// A second model a character wears over its body, posed by the character's bones. A boss's
// mask is also a hit target: a collision model placed by one of the boss's bone matrices,
// tested against the point projectiles' flight and against rays.

#include "Object/Octree/GfCollisionModel.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfReferenceCountable.h"
#include "render/MfDrawableModel.h"
#include "render/MfFastMatrix.h"

#include <memory>

class GcMask : public MxReferenceCountable {
public:
    // The event type of a projectile crossing a hit target.
    static constexpr McIdentifier kMaskHitEventType{6};

    // Raises one mask-hit event per point projectile whose step of this frame crosses the
    // collision model, after placing the model by the owner's matrix. Nothing for a mask
    // without owner, collision model or matrix.
    void CheckCollisions();
    // Whether the segment meets the collision model in the pose of the last CheckCollisions;
    // hit gets the nearest point. False for a mask without owner, collision model or matrix.
    bool CastRay(const McPoint3d& from, const McPoint3d& to, McPoint3d& hit) const;

    McIdentifier name{kNoIdentifier};
    // The owning boss's controller; '????' keeps the mask out of every test.
    McIdentifier mCharacterID{kNoIdentifier};
    bool active = false;
    McAutoRefPtr<McDrawableModel> mask;
    std::unique_ptr<GcCollisionModel> mColModel;
    // An entry of the owner's bone matrices; not owned.
    const McFastMatrix* mTransform = nullptr;
};
