#pragma once
// A triangle in the form a segment test reads: its first corner, the edges from there to the
// other two and its normal. The octree keeps this form for every stored triangle, so a cast
// neither copies triangle records nor recomputes edges; GcPolyNC::RayIntersects runs the same
// test, so both give the same bits.

#include "foundation/MfPoint3d.h"
#include "foundation/MfVector.h"

struct GtTriangleEdges {
    McPoint3d mCorner;
    McPoint3d mEdge1;
    McPoint3d mEdge2;
    McVector mNormal;
};

inline GtTriangleEdges GrTriangleEdges(const McPoint3d& p0, const McPoint3d& p1, const McPoint3d& p2,
                                       const McVector& normal)
{
    return {p0, p1 - p0, p2 - p0, normal};
}

// Whether the segment from start along d (its end minus its start) crosses the triangle from its
// front, or from either side with backFaces; edges, corners and both ends count. On a hit writes
// the crossing point and its fraction of the segment; on a miss writes nothing. Always inlined:
// the octree's walk runs it for nearly every triangle it meets, and a call costs a fifth of it.
[[gnu::always_inline]] inline bool GrSegmentCrosses(const GtTriangleEdges& t, const McPoint3d& start,
                                                    const McPoint3d& d, bool backFaces, McPoint3d& hit,
                                                    float& fraction)
{
    if (!backFaces && d.mX * t.mNormal.mX + d.mY * t.mNormal.mY + d.mZ * t.mNormal.mZ >= 0.0f)
        return false;
    const McPoint3d& e1 = t.mEdge1;
    const McPoint3d& e2 = t.mEdge2;
    const McPoint3d pv(d.mY * e2.mZ - d.mZ * e2.mY, d.mZ * e2.mX - d.mX * e2.mZ, d.mX * e2.mY - d.mY * e2.mX);
    const float det = e1.mX * pv.mX + e1.mY * pv.mY + e1.mZ * pv.mZ;
    // A segment (nearly) parallel to the plane crosses nothing.
    const bool positive = det > 1e-4f;
    if (!positive && !(det < -1e-4f))
        return false;
    const McPoint3d s = start - t.mCorner;
    const float u = s.mX * pv.mX + s.mY * pv.mY + s.mZ * pv.mZ;
    if (positive ? (u < 0.0f || u > det) : (u > 0.0f || u < det))
        return false;
    const McPoint3d q(s.mY * e1.mZ - s.mZ * e1.mY, s.mZ * e1.mX - s.mX * e1.mZ, s.mX * e1.mY - s.mY * e1.mX);
    const float v = d.mX * q.mX + d.mY * q.mY + d.mZ * q.mZ;
    if (positive ? (v < 0.0f || u + v > det) : (v > 0.0f || u + v < det))
        return false;
    const float along = (e2.mX * q.mX + e2.mY * q.mY + e2.mZ * q.mZ) / det;
    if (!(along >= 0.0f && along <= 1.0f))
        return false;
    hit = McPoint3d(start.mX + d.mX * along, start.mY + d.mY * along, start.mZ + d.mZ * along);
    fraction = along;
    return true;
}
