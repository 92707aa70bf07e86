#pragma once
// Base of every collision volume: the local shape (centre, top and bottom heights, radius), the
// placed shape of the current frame and the placed shape before the last move, which the tests
// compare to tell from which side a contact came. The base answers no to every test.

#include "Object/Events/GfCollisionTypes.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfReferenceCountable.h"
#include "foundation/MfTypedBase.h"
#include "foundation/MfVector.h"
#include "render/MfFastMatrix.h"

class GcTriggerPlane;

class GcCollisionObject : public MxReferenceCountable, public MxTypedBase {
    MR_DECLARE_TYPE_INFO(GcCollisionObject)

public:
    GcCollisionObject() = default;
    // The shape of the box min..max (the base's Resize, also while a derived class is built).
    GcCollisionObject(const McPoint3d& min, const McPoint3d& max);

    // Centre between the corners and a cube of half the largest extent around it (later axes win
    // ties); the placed and previous copies take the same values.
    virtual void Resize(const McPoint3d& min, const McPoint3d& max);
    virtual bool CollisionWith(GcCollisionObject* other, _GcCollisionType& type);
    virtual bool CollisionWith(GcTriggerPlane* plane, McVector direction, _GcCollisionType& type);
    virtual void Render() {}
    // Places the volume by the owner's matrix (row vectors, homogeneous divide): the centre moves
    // with the pivot, the heights become the mapped heights, the radius half the placed height.
    // The first placement is not a move. A null matrix changes nothing.
    virtual void Transform(McFastMatrix* matrix);
    // Moves the pivot to position and the placed shape with it.
    virtual void SetPosition(const McPoint3d& position);
    virtual bool CollisionWith(const McPoint3d& point, _GcCollisionType& type);
    virtual bool CollisionWith(const McPoint3d& point, float radius, _GcCollisionType& type);
    // The segment from start to end; hitPoint (may be null) receives where it meets the volume.
    virtual bool CollisionWith(const McPoint3d& end, const McPoint3d& start, _GcCollisionType& type,
                               McPoint3d* hitPoint);

    // Places the volume at position by a pure translation with no motion history.
    void ResetPosition(McPoint3d position);

    bool mIntenseDebugging = false;
    McPoint3d mCenter;
    float mTop = 0.0f;
    float mBottom = 0.0f;
    McPoint3d mTransCenter;
    float mTransTop = 0.0f;
    float mTransBottom = 0.0f;
    McPoint3d mOldCenter;
    float mOldTop = 0.0f;
    float mOldBottom = 0.0f;
    float mRadius = 0.0f;
    McPoint3d mTransPivotPoint;
    McPoint3d mPivotPoint;
    bool mInit = true;
    bool mCenterWasInternal = false;
    bool mStepUp = false;
};

// p as a row vector (x, y, z, 1) times the matrix, divided by the resulting w; p is left as it
// was when w is 0.
McPoint3d GrMapPoint(const McPoint3d& p, const McFastMatrix& matrix);
