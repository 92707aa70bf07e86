#pragma once
// The prism volume: an outline of boundary lines in the x-z plane between a bottom and a top
// height, either a box (exactly four lines: the tests answer from its world box) or an outline
// read from "collide.cdx" (the tests answer from its world outline).
//
// collide.cdx, every field 32 bits, in the stream's byte order (big-endian unless the stream was
// opened little-endian): a leading word (ignored), top, bottom, the vertex count N, then N
// vertices (x, z) in the owner's model coordinates; vertex k starts line k, the last line closes
// the outline.

#include "Object/GfBoundaryLine.h"
#include "Object/GfCollisionObject.h"
#include "base/MfTypes.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfStream.h"

#include <vector>

class GcBoundingPoly : public GcCollisionObject {
    MR_DECLARE_TYPE_INFO(GcBoundingPoly)

public:
    // Mode bits: report an object leaving or nearing the sides; report contact and entry.
    static constexpr MtULong kPolyExit = 1;
    static constexpr MtULong kPolySolid = 2;

    GcBoundingPoly() = default;
    // Reads one collide.cdx from the stream's position; neither closes nor releases the stream.
    // A count of 0, a file shorter than its count says or a short read raises kFileBad before
    // anything is built.
    explicit GcBoundingPoly(McStream* stream);
    // A box between the lower and the upper corner (not sorted).
    GcBoundingPoly(const McPoint3d& lower, const McPoint3d& upper);

    // Rebuilds the volume as the box lower..upper.
    void Resize(const McPoint3d& lower, const McPoint3d& upper) override;
    // Follows the owner's matrix: the world box around the mapped model box, and the world lines
    // (the box's edges in box mode, the mapped model outline in outline mode).
    void Transform(McFastMatrix* matrix) override;
    // Follows a move of the owner's position without a matrix.
    void SetPosition(const McPoint3d& position) override;
    // A prism never meets a trigger plane.
    bool CollisionWith(GcTriggerPlane* plane, McVector direction, _GcCollisionType& type) override;
    using GcCollisionObject::CollisionWith;
    // Box mode only: the twelve edges of the world box in red on the current renderer.
    void Render() override;

    // Whether the point lies strictly inside the world box (x and z, and y with height set), or in
    // outline mode inside the world outline by the even-odd rule (heights not tested).
    bool InteriorPt(const McPoint3d& point, bool height) const;
    // Widens the model box: (a, b, c) onto its lower corner, (d, e, f) onto its upper corner; the
    // world box follows at the next Transform.
    void MoveBBoxSides(float a, float b, float c, float d, float e, float f);

    bool BoxMode() const { return mNumLines == 4; }

    MtULong mFlags = kPolySolid;
    MtULong mNumLines = 0;
    std::vector<McAutoRefPtr<GcBoundaryLine>> mLines;
    std::vector<McAutoRefPtr<GcBoundaryLine>> mTransLines;
    McPoint3d mTransMin;
    McPoint3d mTransMax;
    McPoint3d mMin;
    McPoint3d mMax;
    McPoint3d mTestPoint;
    bool mFirstPosition = true;

private:
    void SetBox(const McPoint3d& lower, const McPoint3d& upper);
    void SetWorldBoxLines();
};
