#pragma once
// The sphere volume: a radius around a centre, its heights the centre's height plus and minus
// the radius.

#include "Object/GfCollisionObject.h"

class GcBoundingCylinder;

class GcBoundingSphere : public GcCollisionObject {
    MR_DECLARE_TYPE_INFO(GcBoundingSphere)

public:
    GcBoundingSphere() = default;
    GcBoundingSphere(float radius, const McPoint3d& centre);
    // Around the box min..max: radius half its largest extent.
    GcBoundingSphere(const McPoint3d& min, const McPoint3d& max);

    // Overlapping heights and centres nearer horizontally than the two radii together; the type
    // by which side of this sphere made the contact.
    bool CollisionWith(GcBoundingCylinder* cylinder, _GcCollisionType& type);
    // Within the radius of the placed centre, inclusive.
    bool CollisionWith(const McPoint3d& point, _GcCollisionType& type) override;
    // The segment from start toward end passing within the radius (or end inside); hitPoint
    // receives the point of the segment nearest the centre.
    bool CollisionWith(const McPoint3d& end, const McPoint3d& start, _GcCollisionType& type,
                       McPoint3d* hitPoint) override;
    using GcCollisionObject::CollisionWith;

    float mRadiusSquared = 0.0f;
    float mDiameter = 0.0f;
};
