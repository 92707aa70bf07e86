#pragma once
// An axis-aligned rectangle. Empty: mMin = (1e30, 1e30), mMax = -mMin.

#include "foundation/MfBoundingGeometry2d.h"

class McBoundingRect : public McBoundingGeometry2d {
public:
    static constexpr MtULong kCornerCount = 4;

    McPoint2d mMin{1e30f, 1e30f};
    McPoint2d mMax{-1e30f, -1e30f};

    // Empty.
    constexpr McBoundingRect() = default;
    constexpr McBoundingRect(const McPoint2d& min, const McPoint2d& max) : mMin(min), mMax(max) {}

    void ExtendToPoint(const McPoint2d& point) override;
    void Offset(const McPoint2d& displacement) override;
    void Inset(const McPoint2d& amount) override;
    // Bounds included.
    bool ContainsPoint(const McPoint2d& point) const override;
    // Loose on purpose: only the corners mMin and mMax are tested against the circle.
    bool ContainsPoint(const McPoint2d& point, float radiusSquared) const override;
    // Always true.
    bool IntersectsHull(const McPoint2d* points, MtULong count) const override;
    // Hands the corners (min.x, min.y), (max.x, max.y), (max.x, min.y), (min.x, max.y) to other.
    bool Intersects(const McBoundingGeometry<McPoint2d>& other) const override;
    void Render() override {}
    McBoundingRect& MakeBoundingRect(McBoundingRect& out) const override;
};

extern const McBoundingRect kEmptyBoundingRect;
