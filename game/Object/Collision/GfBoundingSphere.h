#pragma once
// The spherical collision volume. Its tests answer from this sphere's side as the mover: "top"
// and "bottom" name the side of this sphere that made the contact. A test that finds no contact
// leaves the type as the caller set it.

#include "Object/Collision/GfCollisionObject.h"

class GcBoundingCylinder;
class GcBoundingPoly;

class GcBoundingSphere : public GcCollisionObject {
    MR_DECLARE_TYPE_INFO(GcBoundingSphere)

public:
    GcBoundingSphere() = default;
    // A sphere of the radius around centre; the pivot stays at the origin.
    GcBoundingSphere(float radius, const McPoint3d& centre);
    // The base's shape of the box min..max.
    GcBoundingSphere(const McPoint3d& min, const McPoint3d& max);

    void Resize(const McPoint3d& min, const McPoint3d& max) override;
    // The box of half-size mRadius around the local centre.
    void GetMinMaxPoints(McPoint3d& min, McPoint3d& max) const;

    // Dispatch: a cylinder, a prism, then another sphere (or a volume derived from one); any
    // other volume gives false.
    bool CollisionWith(GcCollisionObject* other, _GcCollisionType& type) override;
    // As a cylinder of the sphere's own height band.
    bool CollisionWith(GcBoundingCylinder* cylinder, _GcCollisionType& type);
    // The prism's answer, judged from the prism's side.
    bool CollisionWith(GcBoundingPoly* poly, _GcCollisionType& type);
    bool CollisionWith(GcBoundingSphere* other, _GcCollisionType& type);
    // The plane's quad met by the sphere, or crossed by its centre since the last placement;
    // a hit is a back hit when the direction points along the plane's normal.
    bool CollisionWith(GcTriggerPlane* plane, McVector direction, _GcCollisionType& type) override;
    // Within mRadius of the centre, the surface included.
    bool CollisionWith(const McPoint3d& point, _GcCollisionType& type) override;
    // The squared radii added, so two unit spheres touch only closer than the square root of 2.
    bool CollisionWith(const McPoint3d& point, float radius, _GcCollisionType& type) override;
    // A point moving from start to end; hitPoint (may be null) receives the point mRadius before
    // the segment's nearest approach to the centre.
    bool CollisionWith(const McPoint3d& end, const McPoint3d& start, _GcCollisionType& type,
                       McPoint3d* hitPoint) override;
    // The box around the placed sphere in red on the current renderer.
    void Render() override;

    // The side of this sphere that met other: top when it rose into other from below (or a box
    // marked it so), bottom when it came down onto it, else front.
    _GcCollisionType ContactSide(const GcCollisionObject& other) const;

    // Kept by the constructors and Resize; the base Transform does not refresh them.
    float mRadiusSquared = 0.0f;
    float mDiameter = 0.0f;
    // The trigger-plane test also looks for the centre crossing the plane between placements.
    bool mCheckCrossing = true;
};
