#pragma once
// The upright cylinder that gives characters and many objects their body: a circle in the x-z
// plane around the axis point, between a bottom and a top height. Its tests name the contact as
// seen from this cylinder (the mover); a contact with a prism is judged by the prism's test.

#include "Object/Collision/GfCollisionObject.h"

class GcBoundingPoly;
class GcBoundingSphere;

class GcBoundingCylinder : public GcCollisionObject {
    MR_DECLARE_TYPE_INFO(GcBoundingCylinder)

public:
    GcBoundingCylinder() = default;
    // Radius r and full height h around the axis point c at mid-height.
    GcBoundingCylinder(float r, float h, const McPoint3d& c);
    // The object's box: radius half its z extent, top and bottom its heights.
    GcBoundingCylinder(const McPoint3d& min, const McPoint3d& max);

    void Resize(const McPoint3d& min, const McPoint3d& max) override;
    // The base placement; the radius then changes in the proportion of the height.
    void Transform(McFastMatrix* matrix) override;
    // Debug drawing: the box around the placed cylinder.
    void Render() override;
    // The local box that Resize turns back into the same cylinder.
    void GetMinMaxPoints(McPoint3d& min, McPoint3d& max) const;

    // Dispatch by the other volume's class: cylinder, prism, then sphere (attack spheres too).
    bool CollisionWith(GcCollisionObject* other, _GcCollisionType& type) override;
    bool CollisionWith(GcBoundingCylinder* other, _GcCollisionType& type);
    // The sphere's placed centre and radius decide the contact, its stored heights the type.
    bool CollisionWith(GcBoundingSphere* sphere, _GcCollisionType& type);
    bool CollisionWith(GcBoundingPoly* poly, _GcCollisionType& type);
    bool CollisionWith(const McPoint3d& point, _GcCollisionType& type) override;
    bool CollisionWith(const McPoint3d& point, float radius, _GcCollisionType& type) override;
    // Along the ray from start toward end; a vertical segment reports where it enters the
    // cylinder (start itself when start lies between the faces).
    bool CollisionWith(const McPoint3d& end, const McPoint3d& start, _GcCollisionType& type,
                       McPoint3d* hitPoint) override;
    // Crossing or touching the plane's quad, front or back by the mover's direction.
    bool CollisionWith(GcTriggerPlane* plane, McVector direction, _GcCollisionType& type) override;
    using GcCollisionObject::CollisionWith;

    // Top when this volume rose into other (or stepped up, or stands inside a prism), bottom
    // when it came down onto it, else front.
    _GcCollisionType Classify(const GcCollisionObject& other) const;
};
