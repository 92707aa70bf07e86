/*
 * Derives a triangle's plane and steepness from its corners and tests segments against it. The
 * constructor and SetPoints both end in CalculatePlane; code that writes mPoints directly leaves
 * the normal, distance and angle stale. RayIntersects passes the stored normal on to the crossing
 * test, so it depends on that order.
 */
#include "Object/Octree/GfPolyNC.h"

#include "Object/Octree/GfOctreeDirector.h"
#include "Object/Octree/GfPoly.h"
#include "Object/Octree/GfTriangleEdges.h"

#include <algorithm>
#include <cmath>

namespace {

struct Vec {
    float x, y, z;
};

Vec Sub(const McPoint3d& a, const McPoint3d& b)
{
    return {a.mX - b.mX, a.mY - b.mY, a.mZ - b.mZ};
}

Vec Cross(const Vec& a, const Vec& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(const Vec& a, const Vec& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

bool Near(const McVector& v, float x, float y, float z)
{
    return std::fabs(v.mX - x) <= 1e-5f && std::fabs(v.mY - y) <= 1e-5f && std::fabs(v.mZ - z) <= 1e-5f;
}

} // namespace

GcPolyNC::GcPolyNC(const McPoint3d& p0, const McPoint3d& p1, const McPoint3d& p2, MtInt16 material)
{
    SetPoints(p0, p1, p2);
    mMaterialID = MtULong(MtLong(material));
}

void GcPolyNC::SetPoints(const McPoint3d& p0, const McPoint3d& p1, const McPoint3d& p2)
{
    mPoints[0] = p0;
    mPoints[1] = p1;
    mPoints[2] = p2;
    CalculatePlane();
}

void GcPolyNC::CalculatePlane()
{
    // The corner order picks the front side: (0,0,0), (0,0,1), (1,0,0) gives the normal (0,1,0),
    // and swapping the last two turns it over.
    const Vec n = Cross(Sub(mPoints[0], mPoints[1]), Sub(mPoints[0], mPoints[2]));
    const float length = std::sqrt(Dot(n, n));
    if (length > 1e-5f) {
        const float scale = 1.0f / length;
        mNormal = McVector(n.x * scale, n.y * scale, n.z * scale);
    } else {
        mNormal = McVector(0.0f, 0.0f, 1.0f);
    }
    mDistance = -(mNormal.mX * mPoints[0].mX + mNormal.mY * mPoints[0].mY + mNormal.mZ * mPoints[0].mZ);

    // A vertical normal has no horizontal part to measure against, so floors and ceilings both get
    // 90 here.
    if (Near(mNormal, 0.0f, -1.0f, 0.0f) || Near(mNormal, 0.0f, 1.0f, 0.0f)) {
        mAngle = 90.0f;
        return;
    }
    // The angle is taken between the normal and its own flattened copy. For (0.6, 0.8, 0) that
    // copy is (1, 0, 0), the cosine 0.6 and the angle about 53.13.
    Vec h{mNormal.mX, 0.0f, mNormal.mZ};
    const float flat = std::sqrt(Dot(h, h));
    if (flat > 1e-5f) {
        const float scale = 1.0f / flat;
        h = {h.x * scale, 0.0f, h.z * scale};
    } else {
        h = {0.0f, 0.0f, 1.0f};
    }
    // An upright normal can give a cosine a hair above 1, where the arc cosine has no value.
    const float cosine = std::clamp(Dot({mNormal.mX, mNormal.mY, mNormal.mZ}, h), -1.0f, 1.0f);
    mAngle = float(std::acos(double(cosine))) * 57.29578f;
}

bool GcPolyNC::RayIntersects(const McPoint3d& start, const McPoint3d& end, McPoint3d& hit,
                             float* fraction) const
{
    // A local takes the fraction, since the crossing test needs somewhere to put it even when the
    // caller passes null.
    float along = 0.0f;
    if (!GrSegmentCrosses(GrTriangleEdges(mPoints[0], mPoints[1], mPoints[2], mNormal), start, end - start,
                          GcOctreeDirector::sCheckBackFace, hit, along))
        return false;
    if (fraction)
        *fraction = along;
    return true;
}

GcPolyNC::operator GcPoly() const
{
    return GcPoly(*this);
}
