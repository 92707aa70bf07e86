/*
 * Builds a prism volume from a stream or from two corners, places it in the world and answers
 * point tests. It keeps a model copy (mMin, mMax, mLines) and a world copy (mTransMin, mTransMax,
 * mTransLines); Transform derives the second from the first, and InteriorPt and Render read the
 * second. Exactly four lines select box mode, so a four-vertex outline from a stream is tested as
 * its bounding box. Any other outline needs a Transform, directly or through SetPosition, before
 * its world lines are set.
 */
#include "Object/GfBoundingPoly.h"

#include "base/MfError.h"
#include "foundation/MfMatrix.h"
#include "foundation/MfRGBAFloats.h"
#include "platform/d3d/MfD3DMath.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"

#include <algorithm>

MR_DEFINE_TYPE_INFO(GcBoundingPoly, GcCollisionObject)

namespace {

// The four z-parallel edges of the box lo..hi, from the max-z face to the min-z face.
void BoxLines(std::vector<McAutoRefPtr<GcBoundaryLine>>& lines, const McPoint3d& lo, const McPoint3d& hi)
{
    // Neighbouring entries share a side of the box, the last with the first; Render joins line i
    // to line i + 1 and needs this ring order.
    const McPoint3d corners[4][2] = {{{hi.mX, hi.mY, hi.mZ}, {hi.mX, hi.mY, lo.mZ}},
                                     {{hi.mX, lo.mY, hi.mZ}, {hi.mX, lo.mY, lo.mZ}},
                                     {{lo.mX, lo.mY, hi.mZ}, {lo.mX, lo.mY, lo.mZ}},
                                     {{lo.mX, hi.mY, hi.mZ}, {lo.mX, hi.mY, lo.mZ}}};
    for (int i = 0; i < 4; ++i) {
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
    const MtUInt64 available = length > start ? MtUInt64(length - start) : 0;
    if (available < 16)
        MrThrow(kFileBad);
    Read<MtULong>(*stream);
    const float top = Read<float>(*stream);
    const float bottom = Read<float>(*stream);
    const MtULong count = Read<MtULong>(*stream);
    // Checked before the vector is sized, and in 64 bits: a count of 0x20000000 times 8 would wrap
    // to 0 in 32. Five vertices need 16 + 40 = 56 bytes.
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
    mMin = mMax = vertices[0];
    for (MtULong k = 0; k < count; ++k) {
        const McPoint3d& v = vertices[k];
        mMin.mX = std::min(mMin.mX, v.mX);
        mMax.mX = std::max(mMax.mX, v.mX);
        mMin.mZ = std::min(mMin.mZ, v.mZ);
        mMax.mZ = std::max(mMax.mZ, v.mZ);
        mLines.push_back(new GcBoundaryLine(v, vertices[(k + 1) % count]));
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
    // An earlier outline may have more than four lines, and BoxLines would leave the extra ones in
    // the lists.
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
    // The bits of corner choose max or min for x, y and z: 5 is max x, min y, max z. All eight are
    // mapped because a rotation can make any of them the extreme.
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
    if (BoxMode()) {
        // The lines are taken from the world box, not mapped, so they match what InteriorPt tests:
        // a box 2 wide in x and z, turned 45 degrees about y, becomes about 2.83 wide.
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
        mTransMax = mTransCenter + extent * 0.5f;
        mTransMin = mTransCenter - extent * 0.5f;
        const McPoint3d move = mTransCenter - mOldCenter;
        for (auto& line : mTransLines) {
            line->mStart = line->mStart + move;
            line->mEnd = line->mEnd + move;
        }
        return;
    }
    // The first call records the pivot and leaves the centre where it is; after it, going from x
    // 10 to x 12 shifts the centre by 2.
    const McPoint3d previous = mFirstPosition ? position : mPivotPoint;
    mFirstPosition = false;
    mPivotPoint = position;
    mTransCenter = mTransCenter + (position - previous);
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

bool GcBoundingPoly::InteriorPt(const McPoint3d& point, bool height) const
{
    if (BoxMode()) {
        return mTransMin.mX < point.mX && point.mX < mTransMax.mX && mTransMin.mZ < point.mZ &&
               point.mZ < mTransMax.mZ && (!height || (mTransMin.mY < point.mY && point.mY < mTransMax.mY));
    }
    bool inside = false;
    for (MtULong i = 0; i < mNumLines; ++i) {
        const McPoint3d& a = mTransLines[i]->mStart;
        const McPoint3d& b = mTransLines[i]->mEnd;
        // The half-open span counts a vertex once where the outline passes through it, and skips
        // edges of constant z, which would divide by zero below.
        if ((a.mZ <= point.mZ && point.mZ < b.mZ) || (b.mZ <= point.mZ && point.mZ < a.mZ)) {
            // Where the edge crosses the point's z: from (0, 0) to (4, 8), z 2 gives x 1. An odd
            // number of crossings at greater x means inside.
            const float xc = a.mX + (b.mX - a.mX) * (point.mZ - a.mZ) / (b.mZ - a.mZ);
            if (xc > point.mX)
                inside = !inside;
        }
    }
    return inside;
}

void GcBoundingPoly::MoveBBoxSides(float a, float b, float c, float d, float e, float f)
{
    mMin = mMin + McPoint3d(a, b, c);
    mMax = mMax + McPoint3d(d, e, f);
}

void GcBoundingPoly::Render()
{
    McRenderer* renderer = McRendererDirector::sCurrentRenderer;
    if (!BoxMode() || !renderer)
        return;
    McMatrix identity;
    renderer->PushModelTransform(identity.MakeIdentity());
    McPoint3d points[24];
    for (int i = 0; i < 4; ++i) {
        // Each step adds line i and the two segments joining it to the next line: 4 steps of 3
        // segments make 12 edges, or 24 points.
        const int j = (i + 1) % 4;
        const GcBoundaryLine& li = *mTransLines[i];
        const GcBoundaryLine& lj = *mTransLines[j];
        const McPoint3d edges[6] = {li.mStart, li.mEnd, li.mStart, lj.mStart, li.mEnd, lj.mEnd};
        std::copy(std::begin(edges), std::end(edges), points + 6 * i);
    }
    renderer->DrawLines(points, 24, kRedRGBAFloats, 3.0f);
    renderer->PopModelTransform();
}
