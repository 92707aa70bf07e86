/*
 * Keeps one upright shape in three states: local, placed and previous. Resize sets all three
 * alike, and Transform and SetPosition copy the placed values into the previous ones before
 * writing new placed ones, so a test can compare two successive placements. ResetPosition runs
 * Transform and then overwrites the previous values. The CollisionWith defaults return false and
 * leave their output arguments untouched.
 */
#include "Object/Collision/GfCollisionObject.h"

#include "platform/d3d/MfD3DMath.h"

MR_DEFINE_TYPE_INFO(GcCollisionObject, MxTypedBase)

McPoint3d GrMapPoint(const McPoint3d& p, const McFastMatrix& matrix)
{
    D3DVECTOR out{p.mX, p.mY, p.mZ};
    D3DMath_VectorMatrixMultiply(out, D3DVECTOR{p.mX, p.mY, p.mZ}, matrix.mMatrix);
    return McPoint3d(out.x, out.y, out.z);
}

GcCollisionObject::GcCollisionObject(const McPoint3d& min, const McPoint3d& max)
{
    GcCollisionObject::Resize(min, max);
}

void GcCollisionObject::Resize(const McPoint3d& min, const McPoint3d& max)
{
    mCenter = (min + max) * 0.5f;
    mOldCenter = mCenter;
    mTransCenter = mOldCenter;
    const McPoint3d e = max - min;
    // Both comparisons are strict, so a tie falls through to the later axis. Extents 4, 2, 4 fail
    // the x test and take z, giving radius 2; with y from 0 to 2 the centre height is 1, top 3 and
    // bottom -1, beyond the box itself.
    if (e.mX > e.mZ && e.mX > e.mY)
        mRadius = 0.5f * e.mX;
    else if (e.mY > e.mZ)
        mRadius = 0.5f * e.mY;
    else
        mRadius = 0.5f * e.mZ;
    mTop = mOldTop = mTransTop = mCenter.mY + mRadius;
    mBottom = mOldBottom = mTransBottom = mCenter.mY - mRadius;
    mTransPivotPoint = mPivotPoint;
}

bool GcCollisionObject::CollisionWith(GcCollisionObject*, _GcCollisionType&)
{
    return false;
}

bool GcCollisionObject::CollisionWith(GcTriggerPlane*, McVector, _GcCollisionType&)
{
    return false;
}

bool GcCollisionObject::CollisionWith(const McPoint3d&, _GcCollisionType&)
{
    return false;
}

bool GcCollisionObject::CollisionWith(const McPoint3d&, float, _GcCollisionType&)
{
    return false;
}

bool GcCollisionObject::CollisionWith(const McPoint3d&, const McPoint3d&, _GcCollisionType&, McPoint3d*)
{
    return false;
}

void GcCollisionObject::Transform(McFastMatrix* matrix)
{
    if (!matrix)
        return;
    // Saved before it is overwritten, because the centre moves by the difference between the new
    // and old placed pivots.
    const McPoint3d oldPivot = mTransPivotPoint;
    mOldCenter = mTransCenter;
    mOldTop = mTransTop;
    mOldBottom = mTransBottom;
    const McPoint3d pivot = GrMapPoint(mPivotPoint, *matrix);
    // The heights are mapped as points on the local y axis and only the resulting y is kept.
    const McPoint3d top = GrMapPoint(McPoint3d(0.0f, mTop, 0.0f), *matrix);
    const McPoint3d bottom = GrMapPoint(McPoint3d(0.0f, mBottom, 0.0f), *matrix);
    mTransPivotPoint = pivot;
    mTransCenter = mTransCenter + (pivot - oldPivot);
    mTransTop = top.mY;
    mTransBottom = bottom.mY;
    // The previous values still describe the unplaced shape on the first call, so they are
    // replaced to avoid a false jump from there to the first placement.
    if (mInit) {
        mOldCenter = mTransCenter;
        mOldTop = mTransTop;
        mOldBottom = mTransBottom;
        mInit = false;
    }
    // Follows the scale of the matrix: heights 3 and -1 doubled become 6 and -2, so the radius is
    // 4.
    mRadius = (mTransTop - mTransBottom) * 0.5f;
}

void GcCollisionObject::SetPosition(const McPoint3d& position)
{
    const McPoint3d oldPivot = mPivotPoint;
    mPivotPoint = position;
    mOldCenter = mTransCenter;
    mOldTop = mTransTop;
    mOldBottom = mTransBottom;
    mTransCenter = mTransCenter + (position - oldPivot);
    const float half = mTop - mCenter.mY;
    mTransTop = mTransCenter.mY + half;
    mTransBottom = mTransCenter.mY - half;
}

void GcCollisionObject::ResetPosition(McPoint3d position)
{
    McFastMatrix placement;
    D3DUtil_SetIdentityMatrix(placement.mMatrix);
    placement._41 = position.mX;
    placement._42 = position.mY;
    placement._43 = position.mZ;
    Transform(&placement);
    // This has to follow Transform, which has just filled the previous values with the placement
    // before the jump.
    mOldCenter = position;
    mOldTop = mTransTop;
    mOldBottom = mTransBottom;
}
