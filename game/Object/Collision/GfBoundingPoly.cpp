/*
 * Keeps a prism, either a box or an outline of lines, in model and world form, and answers
 * contact, containment and ray questions from the world form. The stream constructor, the box
 * constructor and Resize fill the model side; Transform and SetPosition then renew mTransLines,
 * mTransMin and mTransMax, so a test sees the last placement. A line count of 4 selects box mode,
 * in which InteriorPt reads the world box instead of walking the lines. InteriorPt, RimInBox and
 * SideNearer are the shared building blocks, and mFlags decides what their answers mean. Testing
 * is not free of side effects: mStepUp, mCenterWasInternal and mTestPoint are written on the way.
 */
#include "Object/Collision/GfBoundingPoly.h"

#include "Object/Collision/GfBoundingCylinder.h"
#include "Object/Collision/GfBoundingSphere.h"

#include "base/MfError.h"
#include "foundation/MfMatrix.h"
#include "foundation/MfRGBAFloats.h"
#include "platform/d3d/MfD3DMath.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"

#include <algorithm>
#include <cmath>

MR_DEFINE_TYPE_INFO(GcBoundingPoly, GcCollisionObject)

namespace {

// The four z-parallel edges of the box lo..hi, from the max-z face to the min-z face.
void BoxLines(std::vector<McAutoRefPtr<GcBoundaryLine>>& lines, const McPoint3d& lo, const McPoint3d& hi)
{
    // The corners go round the box in x and y, so line i and line i + 1 always share a face.
    // Render relies on this order to join neighbouring lines into the remaining edges.
    const McPoint3d corners[4][2] = {{{hi.mX, hi.mY, hi.mZ}, {hi.mX, hi.mY, lo.mZ}},
                                     {{hi.mX, lo.mY, hi.mZ}, {hi.mX, lo.mY, lo.mZ}},
                                     {{lo.mX, lo.mY, hi.mZ}, {lo.mX, lo.mY, lo.mZ}},
                                     {{lo.mX, hi.mY, hi.mZ}, {lo.mX, hi.mY, lo.mZ}}};
    for (int i = 0; i < 4; ++i) {
        // An empty list grows to four; a list that already has four keeps its line objects and
        // only gets new end points, so nothing is allocated on later placements.
        if (lines.size() < 4)
            lines.push_back(new GcBoundaryLine(corners[i][0], corners[i][1]));
        else
            *lines[i] = GcBoundaryLine(corners[i][0], corners[i][1]);
    }
}

// One 32-bit field in the stream's byte order; the caller has checked that it is there.
template <class T> T Read(McStream& stream)
{
    T value{};
    stream.ReadValue(value);
    return value;
}

} // namespace

GcBoundingPoly::GcBoundingPoly(McStream* stream)
{
    const MtULong start = stream->GetPosition();
    const MtULong length = stream->Length();
    // Counted from the current position, since the stream may not stand at its start. The
    // comparison keeps the unsigned subtraction from wrapping when the position is at or past the
    // end.
    const MtUInt64 available = length > start ? MtUInt64(length - start) : 0;
    if (available < 16)
        MrThrow(kFileBad);
    Read<MtULong>(*stream);
    const float top = Read<float>(*stream);
    const float bottom = Read<float>(*stream);
    const MtULong count = Read<MtULong>(*stream);
    // The count is checked before it sizes the vector, so a damaged count cannot ask for a huge
    // allocation. Three vertices need 16 + 24 = 40 bytes. The product is formed in 64 bits,
    // because a count of 0x20000000 times 8 would wrap to 0 in 32.
    if (count == 0 || available < 16 + 8 * MtUInt64(count))
        MrThrow(kFileBad);
    std::vector<McPoint3d> vertices(count);
    for (McPoint3d& vertex : vertices) {
        vertex.mX = Read<float>(*stream);
        vertex.mZ = Read<float>(*stream);
    }

    mTop = top;
    mBottom = bottom;
    mNumLines = count;
    // Starting from a real vertex needs no extreme start values; a count of 0 has been refused
    // above, so vertex 0 exists.
    mMin = mMax = vertices[0];
    for (MtULong k = 0; k < count; ++k) {
        const McPoint3d& v = vertices[k];
        mMin.mX = std::min(mMin.mX, v.mX);
        mMax.mX = std::max(mMax.mX, v.mX);
        mMin.mZ = std::min(mMin.mZ, v.mZ);
        mMax.mZ = std::max(mMax.mZ, v.mZ);
        mLines.push_back(new GcBoundaryLine(v, vertices[(k + 1) % count]));
        // One world line for each model line. Transform writes mTransLines by the index of mLines,
        // so the two lists must keep the same length.
        mTransLines.push_back(new GcBoundaryLine);
    }
    mTransMin = mMin;
    mTransMax = mMax;
    mFlags = kPolySolid;
}

GcBoundingPoly::GcBoundingPoly(const McPoint3d& lower, const McPoint3d& upper)
    : GcCollisionObject(lower, upper)
{
    SetBox(lower, upper);
}

void GcBoundingPoly::Resize(const McPoint3d& lower, const McPoint3d& upper)
{
    GcCollisionObject::Resize(lower, upper);
    // BoxLines only adds or overwrites the first four lines. An outline of seven would keep three
    // stale ones if the lists were not emptied first.
    mLines.clear();
    mTransLines.clear();
    SetBox(lower, upper);
}

void GcBoundingPoly::SetBox(const McPoint3d& lower, const McPoint3d& upper)
{
    mMin = mTransMin = lower;
    mMax = mTransMax = upper;
    mNumLines = 4;
    BoxLines(mLines, lower, upper);
    BoxLines(mTransLines, lower, upper);
    // This replaces the whole mode, so a prism used with kPolyExit needs its flag set again after
    // Resize.
    mFlags = kPolySolid;
}

void GcBoundingPoly::SetWorldBoxLines()
{
    BoxLines(mTransLines, mTransMin, mTransMax);
}

void GcBoundingPoly::Transform(McFastMatrix* matrix)
{
    if (!matrix)
        return;
    GcCollisionObject::Transform(matrix);
    McPoint3d lo(1.0e35f, 1.0e35f, 1.0e35f);
    McPoint3d hi(-1.0e35f, -1.0e35f, -1.0e35f);
    // The bits of corner choose max or min for x, y and z; corner 5 takes max x, min y and max z.
    // All eight are needed, as a rotation can make any of them the extreme. A square of half width
    // 1 turned by 45 degrees gets a world box of half width about 1.41.
    for (int corner = 0; corner < 8; ++corner) {
        const McPoint3d p =
            GrMapPoint(McPoint3d((corner & 1) ? mMax.mX : mMin.mX, (corner & 2) ? mMax.mY : mMin.mY,
                                 (corner & 4) ? mMax.mZ : mMin.mZ),
                       *matrix);
        lo = McPoint3d(std::min(lo.mX, p.mX), std::min(lo.mY, p.mY), std::min(lo.mZ, p.mZ));
        hi = McPoint3d(std::max(hi.mX, p.mX), std::max(hi.mY, p.mY), std::max(hi.mZ, p.mZ));
    }
    mTransMin = lo;
    mTransMax = hi;
    // A box stays parallel to the axes even when its owner turns: its lines are rebuilt from the
    // enclosing world box, not from the mapped corners.
    if (BoxMode()) {
        SetWorldBoxLines();
        return;
    }
    // An outline follows its owner line by line.
    for (std::size_t k = 0; k < mLines.size(); ++k) {
        mTransLines[k]->mStart = GrMapPoint(mLines[k]->mStart, *matrix);
        mTransLines[k]->mEnd = GrMapPoint(mLines[k]->mEnd, *matrix);
    }
}

void GcBoundingPoly::SetPosition(const McPoint3d& position)
{
    if (BoxMode()) {
        const McPoint3d extent = mTransMax - mTransMin;
        GcCollisionObject::SetPosition(position);
        // The world box keeps its size and is laid evenly around the new centre: an extent of 2
        // around x = 10 gives 9 to 11.
        mTransMax = mTransCenter + extent * 0.5f;
        mTransMin = mTransCenter - extent * 0.5f;
        const McPoint3d move = mTransCenter - mOldCenter;
        for (auto& line : mTransLines) {
            line->mStart = line->mStart + move;
            line->mEnd = line->mEnd + move;
        }
        return;
    }
    // The first call only records the pivot, because previous equals position and the shift is
    // zero. Later calls move the centre by the step since the last pivot: from x = 2 to x = 5 adds
    // 3.
    const McPoint3d previous = mFirstPosition ? position : mPivotPoint;
    mFirstPosition = false;
    mPivotPoint = position;
    mTransCenter = mTransCenter + (position - previous);
    // The matrix holds a translation only, in its fourth row, so Transform places the outline
    // without rotation or scale.
    McFastMatrix placement;
    D3DUtil_SetIdentityMatrix(placement.mMatrix);
    placement._41 = mTransCenter.mX;
    placement._42 = mTransCenter.mY;
    placement._43 = mTransCenter.mZ;
    Transform(&placement);
}

bool GcBoundingPoly::CollisionWith(GcTriggerPlane*, McVector, _GcCollisionType&)
{
    return false;
}

bool GcBoundingPoly::HeightsMeet(const GcCollisionObject& other) const
{
    return !(mTransTop < other.mTransBottom || mTransBottom > other.mTransTop);
}

_GcCollisionType GcBoundingPoly::Classify(const GcCollisionObject& other) const
{
    // Seen from the prism, top means that the other volume came down onto it: with the prism's top
    // at 1.0, a bottom that goes from 1.2 to 0.9 qualifies. Either flag gives top without looking
    // at the heights.
    if (mCenterWasInternal || mStepUp || (mTransTop > other.mTransBottom && mOldTop < other.mOldBottom))
        return kTopCollision;
    if (mTransBottom < other.mTransTop && mOldBottom > other.mOldTop)
        return kBottomCollision;
    return kFrontCollision;
}

bool GcBoundingPoly::RimInBox(const McPoint3d& centre, float radius)
{
    const McPoint3d c(centre.mX, 0.0f, centre.mZ);
    const McPoint3d p(mTransCenter.mX, 0.0f, mTransCenter.mZ);
    // Steps from the circle's centre toward the prism's centre by one radius. With the prism at x
    // = 0 and sides at -2 and 2, a circle at x = 3 with radius 1.5 gives 1.5, which is inside;
    // radius 0.5 gives 2.5, which is outside. The x and z sides of the world box are used in
    // outline mode too.
    mTestPoint = c + (p - c) * (radius / MrDistanceBetweenPoints(p, c, false));
    return mTransMin.mX < mTestPoint.mX && mTestPoint.mX < mTransMax.mX && mTransMin.mZ < mTestPoint.mZ &&
           mTestPoint.mZ < mTransMax.mZ;
}

bool GcBoundingPoly::SideNearer(const McPoint3d& q, float radius) const
{
    // The foot of the perpendicular from q on each side. A side exactly at the radius does not
    // count as nearer.
    const McPoint3d sides[4] = {{q.mX, 0.0f, mTransMax.mZ},
                                {mTransMax.mX, 0.0f, q.mZ},
                                {q.mX, 0.0f, mTransMin.mZ},
                                {mTransMin.mX, 0.0f, q.mZ}};
    return std::any_of(std::begin(sides), std::end(sides), [&](const McPoint3d& side) {
        return MrDistanceBetweenPoints(q, side, false) < radius;
    });
}

bool GcBoundingPoly::CollisionWith(GcCollisionObject* other, _GcCollisionType& type)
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

bool GcBoundingPoly::CollisionWith(GcBoundingCylinder* cylinder, _GcCollisionType& type)
{
    if (!HeightsMeet(*cylinder))
        return false;
    // Cleared for this cylinder, so that a step found with an earlier one does not make Classify
    // answer top.
    mStepUp = false;
    const McPoint3d& centre = cylinder->mTransCenter;
    if (mFlags & kPolySolid) {
        if (InteriorPt(centre, false)) {
            // Must be set before Classify, which reads it. A prism top of 0.5 over a cylinder
            // bottom of 0 is a step; a difference of 0.8 or more is not.
            mStepUp = mTransTop - cylinder->mTransBottom < 0.8f;
            type = Classify(*cylinder);
            // Set after Classify, so the first contact with the centre inside is still named by
            // the step and the heights. From then on Classify answers top for this prism.
            mCenterWasInternal = true;
            return true;
        }
        if (!RimInBox(centre, cylinder->mRadius))
            return false;
        mStepUp = mTransTop - cylinder->mTransBottom < 0.8f;
        type = Classify(*cylinder);
        return true;
    }
    if (mFlags & kPolyExit) {
        // A centre outside counts as leaving at any distance, as long as the heights meet. The
        // centre is flattened because the sides in SideNearer lie at height 0.
        if (!InteriorPt(centre, false) ||
            SideNearer(McPoint3d(centre.mX, 0.0f, centre.mZ), cylinder->mRadius)) {
            type = kExitTriggerBoxCollision;
            return true;
        }
    }
    return false;
}

bool GcBoundingPoly::CollisionWith(const McPoint3d& point, float radius, _GcCollisionType& type)
{
    if (point.mY - radius > mTransTop || point.mY + radius < mTransBottom)
        return false;
    if (mFlags & kPolySolid) {
        if (!InteriorPt(point, false) && !RimInBox(point, radius))
            return false;
        type = kPointCollision;
        return true;
    }
    if (!(mFlags & kPolyExit))
        return false;
    bool exits;
    if (InteriorPt(point, false)) {
        exits = SideNearer(McPoint3d(point.mX, 0.0f, point.mZ), radius);
    } else {
        McPoint3d middle = (mTransMin + mTransMax) * 0.5f;
        middle.mY = 0.0f;
        // h is half the diagonal of the world box in x and z, so a point outside is reported only
        // near the box. A box of 6 by 8 gives h = 5; with radius 1, a point 5.5 from the middle is
        // reported and one at 6.5 is not.
        const float h = MrDistanceBetweenPoints(middle, McPoint3d(mTransMin.mX, 0.0f, mTransMin.mZ), false);
        const float d = MrDistanceBetweenPoints(middle, McPoint3d(point.mX, 0.0f, point.mZ), false);
        exits = h + radius > d;
    }
    if (exits)
        type = kExitTriggerBoxCollision;
    return exits;
}

bool GcBoundingPoly::CollisionWith(GcBoundingSphere* sphere, _GcCollisionType& type)
{
    const bool hit = CollisionWith(sphere->mTransCenter, sphere->mRadius, type);
    // The radius test answers kPointCollision in solid mode, which is replaced by the side of the
    // contact; the exit type must pass through unchanged.
    if (hit && type != kExitTriggerBoxCollision)
        type = Classify(*sphere);
    return hit;
}

bool GcBoundingPoly::CollisionWith(const McPoint3d& point, _GcCollisionType& type)
{
    if (!InteriorPt(point, true))
        return false;
    type = kPointCollision;
    return true;
}

bool GcBoundingPoly::CollisionWith(GcBoundingPoly* other, _GcCollisionType& type)
{
    if (!HeightsMeet(*other))
        return false;
    if (mFlags & kPolySolid) {
        // The centres come first because corners alone are not enough: two equal boxes in the same
        // place have no corner strictly inside the other, yet each holds the other's centre. The
        // loops stop at the first end point found inside.
        bool contact = other->InteriorPt(mTransCenter, true) || InteriorPt(other->mTransCenter, true);
        for (MtULong i = 0; !contact && i < mNumLines; ++i)
            contact = other->InteriorPt(mTransLines[i]->mStart, true) ||
                      other->InteriorPt(mTransLines[i]->mEnd, true);
        for (MtULong i = 0; !contact && i < other->mNumLines; ++i)
            contact = InteriorPt(other->mTransLines[i]->mStart, true) ||
                      InteriorPt(other->mTransLines[i]->mEnd, true);
        if (!contact)
            return false;
        type = Classify(*other);
        return true;
    }
    if (mFlags & kPolyExit) {
        for (MtULong i = 0; i < other->mNumLines; ++i) {
            if (!InteriorPt(other->mTransLines[i]->mStart, true) &&
                InteriorPt(other->mTransLines[i]->mEnd, true)) {
                type = kExitTriggerBoxCollision;
                return true;
            }
        }
    }
    return false;
}

bool GcBoundingPoly::CollisionWith(const McPoint3d& a, const McPoint3d& b, _GcCollisionType& type, McPoint3d*)
{
    const McPoint3d v = a - b;
    const float length = std::sqrt(v.mX * v.mX + v.mY * v.mY + v.mZ * v.mZ);
    const McPoint3d u = length <= 0.00001f ? McPoint3d(0.0f, 0.0f, 1.0f) : v / length;
    const float h = length * 0.5f;
    const McPoint3d middle = b + u * h;
    const McPoint3d e = (mTransMax - mTransMin) * 0.5f;
    const McPoint3d t = mTransCenter - middle;
    // Each face axis compares with half the segment's extent along it.
    if (std::fabs(t.mX) > e.mX + h * std::fabs(u.mX) || std::fabs(t.mY) > e.mY + h * std::fabs(u.mY) ||
        std::fabs(t.mZ) > e.mZ + h * std::fabs(u.mZ))
        return false;
    // The cross products of the segment with the box axes catch a segment that passes a corner.
    // With a half extent of 1 at the origin and ends at (3, 0) and (0, 3) in x and y, the face
    // axes all overlap, but the last line compares 9 with 6 and reports a miss. Both sides scale
    // with v, so it need not be of unit length.
    if (std::fabs(t.mY * v.mZ - t.mZ * v.mY) > e.mY * std::fabs(v.mZ) + e.mZ * std::fabs(v.mY) ||
        std::fabs(t.mX * v.mZ - t.mZ * v.mX) > e.mX * std::fabs(v.mZ) + e.mZ * std::fabs(v.mX) ||
        std::fabs(t.mX * v.mY - t.mY * v.mX) > e.mX * std::fabs(v.mY) + e.mY * std::fabs(v.mX))
        return false;
    type = kPointCollision;
    return true;
}

float GcBoundingPoly::RayIntersectsPlane(const McVector& normal, float offset, const McVector& direction,
                                         float maxDistance, const McPoint3d& origin, McPoint3d& hit) const
{
    const float t = -(normal.mX * origin.mX + normal.mY * origin.mY + normal.mZ * origin.mZ + offset) /
                    (normal.mX * direction.mX + normal.mY * direction.mY + normal.mZ * direction.mZ);
    // Written as a negation so that a ray parallel to the plane is refused as well: its division
    // by zero gives infinity or not-a-number, and neither passes both comparisons.
    if (!(t >= 0.0f && t <= maxDistance))
        return -1.0f;
    hit = McPoint3d(origin.mX + direction.mX * t, origin.mY + direction.mY * t, origin.mZ + direction.mZ * t);
    return t;
}

bool GcBoundingPoly::RayIntersects(const McPoint3d& start, const McPoint3d& end, McPoint3d& hit)
{
    const McPoint3d v = end - start;
    const float length = std::sqrt(v.mX * v.mX + v.mY * v.mY + v.mZ * v.mZ);
    const McPoint3d d = length <= 0.00001f ? McPoint3d(0.0f, 0.0f, 1.0f) : v / length;
    const McVector direction(d.mX, d.mY, d.mZ);
    const auto axis = [](const McPoint3d& p, int k) { return k == 0 ? p.mX : (k == 1 ? p.mY : p.mZ); };
    float t[3];
    McPoint3d points[3];
    for (int k = 0; k < 3; ++k) {
        t[k] = -1.0f;
        const float s = axis(start, k);
        const float e = axis(end, k);
        const float hi = axis(mTransMax, k);
        const float lo = axis(mTransMin, k);
        McVector normal(k == 0 ? 1.0f : 0.0f, k == 1 ? 1.0f : 0.0f, k == 2 ? 1.0f : 0.0f);
        if ((s > hi && hi > e) || (s < hi && hi < e)) {
            t[k] = RayIntersectsPlane(normal, -hi, direction, length, start, points[k]);
        } else if ((s < lo && lo < e) || (s > lo && lo > e)) {
            normal = McVector(-normal.mX, -normal.mY, -normal.mZ);
            t[k] = RayIntersectsPlane(normal, lo, direction, length, start, points[k]);
        }
        // A hit on the endless plane counts only if the other two coordinates lie on the face,
        // borders included; otherwise the candidate is dropped.
        if (t[k] > 0.0f) {
            for (int other = 0; other < 3; ++other) {
                if (other != k && (axis(points[k], other) < axis(mTransMin, other) ||
                                   axis(points[k], other) > axis(mTransMax, other)))
                    t[k] = -1.0f;
            }
        }
    }
    // Starting at the full length leaves out a crossing exactly at the end. hit is written only
    // for an accepted candidate, so it keeps its old value when the answer is false.
    float best = length;
    bool result = false;
    for (int k = 0; k < 3; ++k) {
        if (t[k] > 0.0f && t[k] < best) {
            best = t[k];
            hit = points[k];
            result = true;
        }
    }
    return result;
}

McAutoRefPtr<GcBoundingCylinder> GcBoundingPoly::StandIn(const GcBoundingPoly& other)
{
    const McPoint3d extent = other.mTransMax - other.mTransMin;
    // The wider side sets the radius: a box of 2 by 6 is judged as a circle of radius 3, which
    // reaches past its narrow sides but not to its corners.
    const float radius = 0.5f * (extent.mX > extent.mZ ? extent.mX : extent.mZ);
    // It stands where the other prism's world box stands.
    return new GcBoundingCylinder(radius, extent.mY, (other.mTransMin + other.mTransMax) * 0.5f);
}

bool GcBoundingPoly::FullyInternal(const GcCollisionObject& other)
{
    // Separate heights settle the question at once; from there on overlapping heights are enough.
    if (other.mTransBottom > mTransTop || other.mTransTop < mTransBottom)
        return false;
    if (!InteriorPt(other.mTransCenter, false))
        return false;
    return !SideNearer(other.mTransCenter, other.mRadius);
}

bool GcBoundingPoly::FullyExternal(const GcCollisionObject& other)
{
    // The same height test gives the opposite answer here. A volume with its centre inside but a
    // side within its radius is neither wholly inside nor wholly outside.
    if (other.mTransBottom > mTransTop || other.mTransTop < mTransBottom)
        return true;
    if (InteriorPt(other.mTransCenter, false))
        return false;
    return !RimInBox(other.mTransCenter, other.mRadius);
}

bool GcBoundingPoly::CheckFullyInternal(GcCollisionObject* other)
{
    if (!other)
        return false;
    const McTypeInfo* info = other->GetTypeInfo();
    if (info->IsMember(GcBoundingCylinder::_rtti_node.mTypeId))
        return CheckFullyInternal(static_cast<GcBoundingCylinder*>(other));
    if (info->IsMember(GcBoundingPoly::_rtti_node.mTypeId))
        return CheckFullyInternal(static_cast<GcBoundingPoly*>(other));
    if (info->IsMember(GcBoundingSphere::_rtti_node.mTypeId))
        return CheckFullyInternal(static_cast<GcBoundingSphere*>(other));
    return false;
}

bool GcBoundingPoly::CheckFullyInternal(GcBoundingCylinder* other)
{
    return FullyInternal(*other);
}

bool GcBoundingPoly::CheckFullyInternal(GcBoundingSphere* other)
{
    return FullyInternal(*other);
}

bool GcBoundingPoly::CheckFullyInternal(GcBoundingPoly* other)
{
    return FullyInternal(*StandIn(*other));
}

bool GcBoundingPoly::CheckFullyExternal(GcCollisionObject* other)
{
    // Null, like a class not listed below, answers false here just as in CheckFullyInternal, so
    // two false answers do not prove that the volume straddles a side.
    if (!other)
        return false;
    const McTypeInfo* info = other->GetTypeInfo();
    if (info->IsMember(GcBoundingCylinder::_rtti_node.mTypeId))
        return CheckFullyExternal(static_cast<GcBoundingCylinder*>(other));
    if (info->IsMember(GcBoundingPoly::_rtti_node.mTypeId))
        return CheckFullyExternal(static_cast<GcBoundingPoly*>(other));
    if (info->IsMember(GcBoundingSphere::_rtti_node.mTypeId))
        return CheckFullyExternal(static_cast<GcBoundingSphere*>(other));
    return false;
}

bool GcBoundingPoly::CheckFullyExternal(GcBoundingCylinder* other)
{
    return FullyExternal(*other);
}

bool GcBoundingPoly::CheckFullyExternal(GcBoundingSphere* other)
{
    return FullyExternal(*other);
}

bool GcBoundingPoly::CheckFullyExternal(GcBoundingPoly* other)
{
    return FullyExternal(*StandIn(*other));
}

bool GcBoundingPoly::InteriorPt(const McPoint3d& point, bool height) const
{
    // Box lines run along z and come in pairs at the same x, so they would toggle the even-odd
    // count twice and cancel. The box therefore has to be tested by its limits.
    if (BoxMode()) {
        return mTransMin.mX < point.mX && point.mX < mTransMax.mX && mTransMin.mZ < point.mZ &&
               point.mZ < mTransMax.mZ && (!height || (mTransMin.mY < point.mY && point.mY < mTransMax.mY));
    }
    bool inside = false;
    for (MtULong i = 0; i < mNumLines; ++i) {
        const McPoint3d& a = mTransLines[i]->mStart;
        const McPoint3d& b = mTransLines[i]->mEnd;
        // Each line covers its lower z but not its upper one, so a vertex shared by a rising pair
        // counts once, and a line of constant z is skipped before it could divide by zero. For the
        // triangle (0,0), (4,0), (0,4) and the point (1,1), the slanted line crosses at x = 3,
        // right of the point, and the line at x = 0 does not count: one toggle, inside.
        if ((a.mZ <= point.mZ && point.mZ < b.mZ) || (b.mZ <= point.mZ && point.mZ < a.mZ)) {
            const float xc = a.mX + (b.mX - a.mX) * (point.mZ - a.mZ) / (b.mZ - a.mZ);
            if (xc > point.mX)
                inside = !inside;
        }
    }
    return inside;
}

void GcBoundingPoly::MoveBBoxSides(float a, float b, float c, float d, float e, float f)
{
    // The offsets are added as they are, so widening takes negative a, b, c and positive d, e, f:
    // a lower x of -1 with a = -0.5 becomes -1.5. The model lines are not touched, so an outline
    // keeps its shape.
    mMin = mMin + McPoint3d(a, b, c);
    mMax = mMax + McPoint3d(d, e, f);
}

void GcBoundingPoly::Render()
{
    McRenderer* renderer = McRendererDirector::sCurrentRenderer;
    if (!BoxMode() || !renderer)
        return;
    McMatrix identity;
    // The lines are already in world coordinates, so an identity transform is pushed for the
    // drawing; it must be popped again afterwards.
    renderer->PushModelTransform(identity.MakeIdentity());
    McPoint3d points[24];
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        const GcBoundaryLine& li = *mTransLines[i];
        const GcBoundaryLine& lj = *mTransLines[j];
        const McPoint3d edges[6] = {li.mStart, li.mEnd, li.mStart, lj.mStart, li.mEnd, lj.mEnd};
        std::copy(std::begin(edges), std::end(edges), points + 6 * i);
    }
    renderer->DrawLines(points, 24, kRedRGBAFloats, 3.0f);
    renderer->PopModelTransform();
}
