#pragma once
// A bounding sphere. mRadiusSquared is always mRadius squared; radius squared 0 means empty.

#include "foundation/MfBoundingGeometry3d.h"

class McBoundingSphere : public McBoundingGeometry3d {
public:
    McPoint3d mOrigin;
    float mRadiusSquared = 0.0f;
    float mRadius = 0.0f;

    // Empty, at the origin.
    constexpr McBoundingSphere() = default;
    McBoundingSphere(const McPoint3d& origin, float radiusSquared);

    // Grows the radius to reach the point; the origin stays.
    void ExtendToPoint(const McPoint3d& point) override;
    void Offset(const McPoint3d& displacement) override;
    // Does nothing: a sphere shrinks by a single amount.
    void Inset(const McPoint3d& amount) override;
    bool ContainsPoint(const McPoint3d& point) const override;
    // Whether the two spheres touch or overlap.
    bool ContainsPoint(const McPoint3d& point, float radiusSquared) const override;
    // Always true.
    bool IntersectsHull(const McPoint3d* points, MtULong count) const override;
    bool Intersects(const McBoundingGeometry<McPoint3d>& other) const override;
    void Render() override {}
    // Scales the radius by the longest of the matrix's three axis rows and moves the origin.
    void Transform(const McMatrix& m) override;
    McBoundingCube& MakeBoundingCube(McBoundingCube& out) const override;
    // Shrinks the radius; at 0 or below the sphere becomes the empty sphere, origin included.
    virtual void Inset(float amount);
};

extern const McBoundingSphere kEmptyBoundingSphere;

// The smallest sphere around a and b; out may be a or b.
McBoundingSphere& MrMakeUnionSphere(const McBoundingSphere& a, const McBoundingSphere& b,
                                    McBoundingSphere& out);
