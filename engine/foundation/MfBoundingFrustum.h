#pragma once
// A view volume: the eight corners of its near (0 to 3) and far (4 to 7) rectangles, each listed
// top-left, top-right, bottom-right, bottom-left as the viewer sees them (corner i + 4 behind
// corner i), and the six planes through them, facing inwards. The planes are rebuilt lazily:
// setting corners only marks them stale.

#include "foundation/MfBoundingGeometry3d.h"
#include "foundation/MfPlane.h"

class McBoundingFrustum : public McBoundingGeometry3d {
public:
    static constexpr MtULong kCornerCount = 8;
    static constexpr MtULong kPlaneCount = 6;

    McBoundingFrustum() = default;
    // Copies the corners and rebuilds the planes from them.
    McBoundingFrustum(const McBoundingFrustum& other);
    // Copies corners, flag and planes as they are, without rebuilding.
    McBoundingFrustum& operator=(const McBoundingFrustum& other) = default;

    const McPoint3d& GetCorner(MtULong index) const { return mCorners[index]; }
    // Marks the planes stale; call ChangeFrustumPlanes after setting the corners.
    void SetCorner(MtULong index, const McPoint3d& corner);
    const McPlane& GetPlane(MtULong index) const { return mPlanes[index]; }

    // Rebuilds the planes when they are stale.
    void ChangeFrustumPlanes();

    void ExtendToPoint(const McPoint3d&) override {}
    // Moves the corners only: the planes follow at the next Transform.
    void Offset(const McPoint3d& displacement) override;
    void Inset(const McPoint3d&) override {}
    // Inside or on all six planes.
    bool ContainsPoint(const McPoint3d& point) const override;
    // Each plane passes when the point is inside it or the sphere reaches over it.
    bool ContainsPoint(const McPoint3d& point, float radiusSquared) const override;
    // Conservative: false only when one plane has every point behind it; no points fail.
    bool IntersectsHull(const McPoint3d* points, MtULong count) const override;
    bool Intersects(const McBoundingGeometry<McPoint3d>& other) const override;
    void Render() override {}
    // Moves the corners projectively. Corner 0 stands for the whole frustum: the planes are
    // rebuilt only when it moved away from where it was at the last rebuild by Transform.
    void Transform(const McMatrix& m) override;
    // The box around corners 0, 2, 4 and 6: the diagonals of the near and far rectangles.
    McBoundingCube& MakeBoundingCube(McBoundingCube& out) const override;

private:
    McPoint3d mCorners[kCornerCount];
    McPoint3d mReferenceCorner;
    bool mPlanesStale = false;
    McPlane mPlanes[kPlaneCount];
};
