#pragma once
// One attack sphere: a sphere hung on a bone of its character, placed from that bone's world
// matrix. While active it can strike; active or not, it can be struck.

#include "Object/Collision/GfBoundingSphere.h"

class GcBoundingPoly;

class GcAttackSphere : public GcBoundingSphere {
    MR_DECLARE_TYPE_INFO(GcAttackSphere)

public:
    // An inactive sphere on no bone (the type registry's form).
    GcAttackSphere() = default;
    // centre in the bone's frame; boneMatrix is the owner's world matrix of the bone, which the
    // owner keeps in place while the sphere exists.
    GcAttackSphere(const McPoint3d& centre, float radius, MtULong boneIndex, McIdentifier boneID,
                   const McFastMatrix* boneMatrix);

    // Places the sphere from its bone; the argument is not used.
    void Transform(McFastMatrix* matrix) override;
    // The segment start..end against the sphere around the bone's origin: where it comes within
    // the radius (one radius short of the end when the end lies inside).
    bool CastRay(const McPoint3d& start, const McPoint3d& end, McPoint3d& hit) const;

    // Dispatch: cylinder, prism, attack sphere, then any other sphere.
    bool CollisionWith(GcCollisionObject* other, _GcCollisionType& type) override;
    // Centres nearer than the root of the summed squared radii; activity is not looked at.
    bool CollisionWith(GcAttackSphere* other);
    // The following strike only while the sphere is active.
    bool CollisionWith(GcBoundingPoly* poly, _GcCollisionType& type);
    bool CollisionWith(GcBoundingCylinder* cylinder);
    // A plain sphere is never struck.
    bool CollisionWith(GcBoundingSphere* sphere);
    bool CollisionWith(GcTriggerPlane* plane, McVector direction, _GcCollisionType& type) override;
    bool CollisionWith(const McPoint3d& point, _GcCollisionType& type) override;
    // Never.
    bool CollisionWith(const McPoint3d& point, float radius, _GcCollisionType& type) override;
    using GcBoundingSphere::CollisionWith;

    MtULong mBoneIndex = 0;
    const McFastMatrix* mBoneMatrix = nullptr;
    McIdentifier mBoneID;
    bool mActive = false;
};
