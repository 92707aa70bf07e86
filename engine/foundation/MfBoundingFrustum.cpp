/*
 * Tests points and hulls against six inward-facing planes derived from eight corners. The corners
 * are the primary data: SetCorner marks the planes stale, and ChangeFrustumPlanes must run before
 * the containment tests can see the new shape. Intersects and MakeBoundingCube read corners alone,
 * so stale planes do not affect them.
 */
#include "foundation/MfBoundingFrustum.h"

#include "foundation/MfBoundingCube.h"

#include <cmath>
#include <initializer_list>

namespace {

constexpr float kTolerance = 0.00001f;

// Three corners per plane, running counter-clockwise seen from inside:
// near, right, top, left, bottom, far.
constexpr int kPlaneCorners[McBoundingFrustum::kPlaneCount][3] = {{0, 1, 2}, {6, 2, 1}, {5, 1, 0},
                                                                  {0, 3, 7}, {3, 2, 6}, {6, 5, 4}};

float SignedDistance(const McPlane& plane, const McPoint3d& p)
{
    return MrDotProduct(plane.mNormal, McVector(p.mX, p.mY, p.mZ)) + plane.mDistance;
}

} // namespace

McBoundingFrustum::McBoundingFrustum(const McBoundingFrustum& other)
    : McBoundingGeometry3d(other), mReferenceCorner(other.mReferenceCorner), mPlanesStale(true)
{
    for (MtULong i = 0; i < kCornerCount; ++i) {
        mCorners[i] = other.mCorners[i];
    }
    // The flag was set to true above because this call returns at once when the planes are not
    // stale.
    ChangeFrustumPlanes();
}

void McBoundingFrustum::SetCorner(MtULong index, const McPoint3d& corner)
{
    mCorners[index] = corner;
    mPlanesStale = true;
}

void McBoundingFrustum::ChangeFrustumPlanes()
{
    if (!mPlanesStale) {
        return;
    }
    for (MtULong i = 0; i < kPlaneCount; ++i) {
        const int* c = kPlaneCorners[i];
        mPlanes[i] = McPlane(mCorners[c[0]], mCorners[c[1]], mCorners[c[2]]);
    }
    mPlanesStale = false;
}

void McBoundingFrustum::Offset(const McPoint3d& displacement)
{
    // The stale flag is untouched, so ChangeFrustumPlanes alone does not pick up this move;
    // Transform's comparison of corner 0 does.
    for (McPoint3d& corner : mCorners) {
        corner = corner + displacement;
    }
}

bool McBoundingFrustum::ContainsPoint(const McPoint3d& point) const
{
    return ContainsPoint(point, 0.0f);
}

bool McBoundingFrustum::ContainsPoint(const McPoint3d& point, float radiusSquared) const
{
    for (const McPlane& plane : mPlanes) {
        const float s = SignedDistance(plane, point);
        // A point behind the plane passes if its squared distance is within the radius: s = -2
        // passes with 4 and fails with 3.9. Written as negations, the tests also reject a NaN
        // distance.
        if (!(s >= 0.0f) && !(s * s <= radiusSquared)) {
            return false;
        }
    }
    return true;
}

bool McBoundingFrustum::IntersectsHull(const McPoint3d* points, MtULong count) const
{
    for (const McPlane& plane : mPlanes) {
        bool anyInside = false;
        for (MtULong i = 0; i < count && !anyInside; ++i) {
            anyInside = SignedDistance(plane, points[i]) >= 0.0f;
        }
        // The space behind a plane is convex, so when it holds every point it holds their whole
        // hull.
        if (!anyInside) {
            return false;
        }
    }
    return true;
}

bool McBoundingFrustum::Intersects(const McBoundingGeometry<McPoint3d>& other) const
{
    return other.IntersectsHull(mCorners, kCornerCount);
}

void McBoundingFrustum::Transform(const McMatrix& m)
{
    MrPointXMatrix(kCornerCount, mCorners, mCorners, m);
    const McPoint3d& corner = mCorners[0];
    // The reference stays at the last rebuild made here, so small moves add up: steps of 0.000004
    // along one axis trigger a rebuild at the third.
    if (std::fabs(corner.mX - mReferenceCorner.mX) > kTolerance ||
        std::fabs(corner.mY - mReferenceCorner.mY) > kTolerance ||
        std::fabs(corner.mZ - mReferenceCorner.mZ) > kTolerance) {
        mPlanesStale = true;
        ChangeFrustumPlanes();
        mReferenceCorner = corner;
    }
}

McBoundingCube& McBoundingFrustum::MakeBoundingCube(McBoundingCube& out) const
{
    out = kEmptyBoundingCube;
    // When a rectangle's sides run along the axes, one diagonal already spans its full extent.
    for (int i : {0, 2, 4, 6}) {
        out.ExtendToPoint(mCorners[i]);
    }
    return out;
}
