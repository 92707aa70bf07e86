/*
 * Tests an upright cylinder against other volumes, points, segments and trigger planes, and keeps
 * its radius in step with its height. The contact tests read the placed values (mTransCenter,
 * mTransTop, mTransBottom), so Transform has to run after a move and before a test; the mOld
 * values tell Classify and the plane test where the cylinder stood before. The general overload
 * picks a test by class, and a prism is handed the question itself. Heights are compared before
 * the flat distance, and type is written only when a contact is found.
 */
#include "Object/Collision/GfBoundingCylinder.h"

#include "Object/Collision/GfBoundingPoly.h"
#include "Object/Collision/GfBoundingSphere.h"
#include "Object/PhysicsGroup/GfTriggerPlane.h"

#include <algorithm>
#include <cmath>

MR_DEFINE_TYPE_INFO(GcBoundingCylinder, GcCollisionObject)

namespace {

float Flat(const McPoint3d& a, const McPoint3d& b)
{
    return MrDistanceBetweenPoints(a, b, true);
}

} // namespace

GcBoundingCylinder::GcBoundingCylinder(float r, float h, const McPoint3d& c)
{
    mRadius = r;
    mCenter = mOldCenter = mTransCenter = c;
    // The height is split evenly around c: a centre height of 1 and h = 2 give top 2 and bottom 0.
    // Old and placed values start equal, so the cylinder shows no rise or fall of its own yet.
    mTop = mOldTop = mTransTop = c.mY + 0.5f * h;
    mBottom = mOldBottom = mTransBottom = c.mY - 0.5f * h;
}

GcBoundingCylinder::GcBoundingCylinder(const McPoint3d& min, const McPoint3d& max)
    : GcCollisionObject(min, max)
{
    GcBoundingCylinder::Resize(min, max);
}

void GcBoundingCylinder::Resize(const McPoint3d& min, const McPoint3d& max)
{
    GcCollisionObject::Resize(min, max);
    mRadius = 0.5f * (max.mZ - min.mZ);
    mTop = mOldTop = mTransTop = max.mY;
    mBottom = mOldBottom = mTransBottom = min.mY;
}

void GcBoundingCylinder::Transform(McFastMatrix* matrix)
{
    // Both values must be read before the base call, which moves the placed heights. The ratio is
    // taken against the previous placement, not the model: going from height 2 to 3 turns radius 1
    // into 1.5, and a second call at height 3 leaves it there.
    const float r0 = mRadius;
    const float h0 = mTransTop - mTransBottom;
    GcCollisionObject::Transform(matrix);
    const float h1 = mTransTop - mTransBottom;
    // A cylinder of no height has no proportion to keep: its radius stays.
    if (h1 == h0 || h0 == 0.0f)
        mRadius = r0;
    else
        mRadius = r0 * (h1 / h0);
}

void GcBoundingCylinder::Render()
{
    const McPoint3d lo(mTransCenter.mX - mRadius, mTransBottom, mTransCenter.mZ - mRadius);
    const McPoint3d hi(mTransCenter.mX + mRadius, mTransTop, mTransCenter.mZ + mRadius);
    GcBoundingPoly box(lo, hi);
    box.Render();
}

void GcBoundingCylinder::GetMinMaxPoints(McPoint3d& min, McPoint3d& max) const
{
    max = McPoint3d(mCenter.mX + mRadius, mTop, mCenter.mZ + mRadius);
    min = McPoint3d(mCenter.mX - mRadius, mBottom, mCenter.mZ - mRadius);
}

_GcCollisionType GcBoundingCylinder::Classify(const GcCollisionObject& other) const
{
    // Top needs a change between two placements: an old top of 1.8 under an old bottom of 2.0, and
    // now 2.1 above it. Volumes that already overlapped in height before the move fall through to
    // front, unless one of the two flags is set.
    if (mCenterWasInternal || mStepUp || (mTransTop > other.mTransBottom && mOldTop < other.mOldBottom))
        return kTopCollision;
    if (mTransBottom < other.mTransTop && mOldBottom > other.mOldTop)
        return kBottomCollision;
    return kFrontCollision;
}

bool GcBoundingCylinder::CollisionWith(GcCollisionObject* other, _GcCollisionType& type)
{
    if (!other)
        return false;
    const McTypeInfo* info = other->GetTypeInfo();
    if (info->IsMember(GcBoundingCylinder::_rtti_node.mTypeId))
        return CollisionWith(static_cast<GcBoundingCylinder*>(other), type);
    if (info->IsMember(GcBoundingPoly::_rtti_node.mTypeId))
        return CollisionWith(static_cast<GcBoundingPoly*>(other), type);
    if (info->IsMember(GcBoundingSphere::_rtti_node.mTypeId))
        return CollisionWith(static_cast<GcBoundingSphere*>(other), type);
    return false;
}

bool GcBoundingCylinder::CollisionWith(GcBoundingCylinder* other, _GcCollisionType& type)
{
    if (mTransTop < other->mTransBottom || mTransBottom > other->mTransTop)
        return false;
    if (mRadius + other->mRadius < Flat(mTransCenter, other->mTransCenter))
        return false;
    type = Classify(*other);
    return true;
}

bool GcBoundingCylinder::CollisionWith(GcBoundingSphere* sphere, _GcCollisionType& type)
{
    if (!CollisionWith(sphere->mTransCenter, sphere->mRadius, type))
        return false;
    type = Classify(*sphere);
    return true;
}

bool GcBoundingCylinder::CollisionWith(GcBoundingPoly* poly, _GcCollisionType& type)
{
    // The prism's test may also update the prism's own mStepUp and mCenterWasInternal, so this
    // call can change poly.
    return poly->CollisionWith(this, type);
}

bool GcBoundingCylinder::CollisionWith(const McPoint3d& point, float radius, _GcCollisionType& type)
{
    // The ball is treated as an upright cylinder of the same radius, so it can count as a contact
    // just past the rim where the round surface does not reach. Touching counts.
    if (point.mY - radius > mTransTop || point.mY + radius < mTransBottom)
        return false;
    if (mRadius + radius < Flat(mTransCenter, point))
        return false;
    type = kPointCollision;
    return true;
}

bool GcBoundingCylinder::CollisionWith(const McPoint3d& point, _GcCollisionType& type)
{
    if (point.mY > mTransTop || point.mY < mTransBottom)
        return false;
    if (Flat(mTransCenter, point) > mRadius)
        return false;
    type = kPointCollision;
    return true;
}

bool GcBoundingCylinder::CollisionWith(const McPoint3d& a, const McPoint3d& b, _GcCollisionType& type,
                                       McPoint3d* hitPoint)
{
    const float T = mTransTop;
    const float B = mTransBottom;
    if ((a.mY < B && b.mY < B) || (a.mY > T && b.mY > T))
        return false;
    const float qx = b.mX - mTransCenter.mX;
    const float qz = b.mZ - mTransCenter.mZ;
    const float r2 = mRadius * mRadius;
    // A vertical or zero-length segment has no x-z direction, which would make A zero and divide
    // by zero below, so it is settled here by the distance of b from the axis.
    if (a.mX == b.mX && a.mZ == b.mZ) {
        if (r2 < qx * qx + qz * qz)
            return false;
        type = kPointCollision;
        // The segment enters where it first meets the faces on its way from b.
        if (hitPoint)
            *hitPoint = McPoint3d(b.mX, b.mY > T ? T : (b.mY < B ? B : b.mY), b.mZ);
        return true;
    }
    // The walk starts at b, so t is a distance from b toward a, found by solving for the points at
    // mRadius from the axis. With radius 1 at the origin, b at x = -5 and a at x = 5: A = 1, Bq =
    // -10, Cq = 24, disc = 4, so t1 = 4 (x = -1) and t2 = 6.
    const McPoint3d v = a - b;
    const float len = std::sqrt(v.mX * v.mX + v.mY * v.mY + v.mZ * v.mZ);
    const McPoint3d u = v * (1.0f / len);
    const float A = u.mX * u.mX + u.mZ * u.mZ;
    const float Bq = 2.0f * (qx * u.mX + qz * u.mZ);
    const float Cq = qx * qx + qz * qz - r2;
    const float disc = Bq * Bq - 4.0f * A * Cq;
    if (disc < 0.0f)
        return false;
    const float s = std::sqrt(disc);
    const float t1 = (-Bq - s) / (2.0f * A);
    const float t2 = (-Bq + s) / (2.0f * A);
    // A negative t1 means that b is already within the circle or past it; such a segment reports
    // no contact.
    if (t1 < 0.0f || t1 > len)
        return false;
    const McPoint3d p1 = b + u * t1;
    const float y2 = b.mY + u.mY * t2;
    if ((p1.mY > T && y2 > T) || (p1.mY < B && y2 < B))
        return false;
    type = kPointCollision;
    if (!hitPoint)
        return true;
    // The wall is crossed above or below the cylinder, so the entry is through a flat face. With T
    // = 2, b at height 4 and a at 0, f is 0.5. The heights differ here, since the test above ruled
    // out both crossings lying beyond the same face.
    if (p1.mY > T || p1.mY < B) {
        const float face = p1.mY > T ? T : B;
        const float f = (face - b.mY) / (a.mY - b.mY);
        *hitPoint = McPoint3d(b.mX + v.mX * f, face, b.mZ + v.mZ * f);
    } else {
        *hitPoint = p1;
    }
    return true;
}

bool GcBoundingCylinder::CollisionWith(GcTriggerPlane* plane, McVector direction, _GcCollisionType& type)
{
    const float T = mTransTop;
    const float B = mTransBottom;
    const float H = plane->mTopY;
    const float L = plane->mBottomY;
    if (T < L || B > H)
        return false;
    const McVector& n = plane->mNormal;
    const auto distance = [&](const McPoint3d& p) {
        return n.mX * p.mX + n.mY * p.mY + n.mZ * p.mZ + plane->mDistance;
    };
    const float dOld = distance(mOldCenter);
    const float dNew = distance(mTransCenter);
    bool inside;
    // Catches a centre that changed sides in one move. Without this branch a fast mover that ends
    // more than mRadius past the plane would be turned away by the distance test below.
    if (!mInit && std::fabs(dOld) > mRadius &&
        ((dOld > 0.0f && dNew < 0.0f) || (dOld < 0.0f && dNew > 0.0f))) {
        const float f = dOld > 0.0f ? (dOld - mRadius) / (dOld - dNew) : (dNew - mRadius) / (dNew - dOld);
        const McPoint3d q = mOldCenter * (1.0f - f) + mTransCenter * f;
        inside = plane->PointInTrigger(plane->PointProjection(q));
    } else {
        if (std::fabs(dNew) > mRadius)
            return false;
        // The foot has the height of the centre, which may lie beyond the plane's edge although
        // the bodies overlap. With the plane at 0 to 2 and the cylinder at 1.5 to 3.3 the foot is
        // at 2.4 on an upright plane, so the bottom, 1.5, is probed instead.
        const McPoint3d foot(mTransCenter.mX - n.mX * dNew, mTransCenter.mY - n.mY * dNew,
                             mTransCenter.mZ - n.mZ * dNew);
        // A face level with the plane's edge counts as lying within its range.
        if ((T <= H && B >= L) || (T > H && B < L))
            inside = plane->PointInTrigger(foot);
        else if (T > H)
            inside = plane->PointInTrigger(McPoint3d(foot.mX, B, foot.mZ));
        else
            inside = plane->PointInTrigger(McPoint3d(foot.mX, T, foot.mZ));
    }
    if (!inside)
        return false;
    const float length =
        std::sqrt(direction.mX * direction.mX + direction.mY * direction.mY + direction.mZ * direction.mZ);
    if (length > 0.00001f)
        direction = McVector(direction.mX / length, direction.mY / length, direction.mZ / length);
    else
        direction = McVector(0.0f, 0.0f, 1.0f);
    // Rounding can take the cosine of a head-on direction past 1.
    const float cosine = direction.mX * n.mX + direction.mY * n.mY + direction.mZ * n.mZ;
    // Moving against the normal gives a cosine of -1 and an angle of about 3.14, hence front.
    // Exactly a right angle is not greater than the limit and counts as back.
    const float angle = std::acos(std::clamp(cosine, -1.0f, 1.0f));
    type = angle > 1.5707964f ? kHitFrontPlaneCollision : kHitBackPlaneCollision;
    return true;
}
