#pragma once
// An axis-aligned bounding box. Empty: mMin = (1e30, 1e30, 1e30), mMax = -mMin, so that the
// first ExtendToPoint sets both corners to the point.

#include "foundation/MfBoundingGeometry3d.h"

class McBoundingCube : public McBoundingGeometry3d {
public:
    static constexpr MtULong kCornerCount = 8;

    McPoint3d mMin{1e30f, 1e30f, 1e30f};
    McPoint3d mMax{-1e30f, -1e30f, -1e30f};

    // Empty.
    constexpr McBoundingCube() = default;
    constexpr McBoundingCube(const McPoint3d& min, const McPoint3d& max) : mMin(min), mMax(max) {}

    void ExtendToPoint(const McPoint3d& point) override;
    void Offset(const McPoint3d& displacement) override;
    void Inset(const McPoint3d& amount) override;
    // Bounds included.
    bool ContainsPoint(const McPoint3d& point) const override;
    // Loose on purpose: true when the sphere around the point reaches the corner mMin or mMax;
    // the rest of the box is not looked at.
    bool ContainsPoint(const McPoint3d& point, float radiusSquared) const override;
    // Loose on purpose: true when, on each axis separately, some point lies strictly inside the
    // box's bounds on that axis. A hull that encloses the box can fail; no points fail.
    bool IntersectsHull(const McPoint3d* points, MtULong count) const override;
    bool Intersects(const McBoundingGeometry<McPoint3d>& other) const override;
    void Render() override {}
    // The box around the eight transformed corners.
    void Transform(const McMatrix& m) override;
    McBoundingCube& MakeBoundingCube(McBoundingCube& out) const override;

    // (min.x, min.y, min.z), (max.x, max.y, max.z), (max.x, max.y, min.z), (min.x, min.y, max.z),
    // (max.x, min.y, min.z), (max.x, min.y, max.z), (min.x, max.y, min.z), (min.x, max.y, max.z).
    void GetCorners(McPoint3d (&corners)[kCornerCount]) const;
};

extern const McBoundingCube kEmptyBoundingCube;
