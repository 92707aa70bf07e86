#pragma once
// The prism volume: an outline of boundary lines in the x-z plane between a bottom and a top
// height, either a box (exactly four lines: the tests answer from its world box) or an outline
// read from "collide.cdx" (the tests answer from its world outline).
//
// collide.cdx, every field 32 bits, in the stream's byte order (big-endian unless the stream was
// opened little-endian): a leading word (ignored), top, bottom, the vertex count N, then N
// vertices (x, z) in the owner's model coordinates; vertex k starts line k, the last line closes
// the outline.

#include "Object/Collision/GfBoundaryLine.h"
#include "Object/Collision/GfCollisionObject.h"
#include "base/MfTypes.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfStream.h"

#include <vector>

class GcBoundingCylinder;
class GcBoundingSphere;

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

    // The contact tests. The mode bits decide what a contact means: kPolySolid (tested first)
    // reports a volume that must stay out touching the prism; kPolyExit reports a volume that
    // must stay in reaching the sides or leaving (kExitTriggerBoxCollision). Contacts are named
    // from the prism's side. The type is written only when a test answers true.
    //
    // Dispatch by the other volume's class: cylinder, prism, then sphere.
    bool CollisionWith(GcCollisionObject* other, _GcCollisionType& type) override;
    // Clears and sets mStepUp (the cylinder's bottom less than 0.8 under the top), and sets
    // mCenterWasInternal for good once a cylinder's centre stands inside the outline.
    bool CollisionWith(GcBoundingCylinder* cylinder, _GcCollisionType& type);
    bool CollisionWith(GcBoundingSphere* sphere, _GcCollisionType& type);
    bool CollisionWith(GcBoundingPoly* other, _GcCollisionType& type);
    // Inside with height, whatever the mode.
    bool CollisionWith(const McPoint3d& point, _GcCollisionType& type) override;
    bool CollisionWith(const McPoint3d& point, float radius, _GcCollisionType& type) override;
    // The segment against the world box around the placed centre; no hit point.
    bool CollisionWith(const McPoint3d& a, const McPoint3d& b, _GcCollisionType& type,
                       McPoint3d* hitPoint) override;
    using GcCollisionObject::CollisionWith;
    // Where the segment first crosses a face of the world box, short of its end.
    virtual bool RayIntersects(const McPoint3d& start, const McPoint3d& end, McPoint3d& hit);

    // Whether the other volume lies wholly inside (heights may stick out) or wholly outside the
    // prism, as trigger boxes ask. A prism is judged as the cylinder standing in its world box.
    bool CheckFullyInternal(GcCollisionObject* other);
    bool CheckFullyInternal(GcBoundingCylinder* other);
    bool CheckFullyInternal(GcBoundingSphere* other);
    bool CheckFullyInternal(GcBoundingPoly* other);
    bool CheckFullyExternal(GcCollisionObject* other);
    bool CheckFullyExternal(GcBoundingCylinder* other);
    bool CheckFullyExternal(GcBoundingSphere* other);
    bool CheckFullyExternal(GcBoundingPoly* other);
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

protected:
    // Distance along direction from origin to the plane normal . X + offset = 0, within
    // 0..maxDistance, with hit; else -1 and hit untouched.
    float RayIntersectsPlane(const McVector& normal, float offset, const McVector& direction,
                             float maxDistance, const McPoint3d& origin, McPoint3d& hit) const;

private:
    // Both volumes' heights overlap (touching counts).
    bool HeightsMeet(const GcCollisionObject& other) const;
    _GcCollisionType Classify(const GcCollisionObject& other) const;
    // The point of the circle around centre nearest the prism's centre (stored in mTestPoint),
    // and whether it lies strictly inside the world box in x and z.
    bool RimInBox(const McPoint3d& centre, float radius);
    // Whether a side of the world box is nearer than radius to q.
    bool SideNearer(const McPoint3d& q, float radius) const;
    // The cylinder a prism's world box stands for in the containment tests.
    static McAutoRefPtr<GcBoundingCylinder> StandIn(const GcBoundingPoly& other);
    // The cylinder and sphere rules of the containment tests.
    bool FullyInternal(const GcCollisionObject& other);
    bool FullyExternal(const GcCollisionObject& other);

    void SetBox(const McPoint3d& lower, const McPoint3d& upper);
    void SetWorldBoxLines();
};
