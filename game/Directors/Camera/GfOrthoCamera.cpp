/*
 * Gives the look-at camera an orthographic projection that maps its box onto the range -1 to 1 in
 * x and y.
 */
#include "Directors/Camera/GfOrthoCamera.h"

namespace {

constexpr float kNear = 0.0f;
constexpr float kFar = 15000.0f;

} // namespace

GcOrthoCamera::GcOrthoCamera(McPoint3d eye, McPoint3d target, McPoint3d up, float left, float right,
                             float top, float bottom)
    : GcLookatCamera(eye, target, up, 0.0f, 0.0f, kNear, kFar), mTop(top), mLeft(left), mBottom(bottom),
      mRight(right)
{
}

void GcOrthoCamera::BuildOrthoMatrix()
{
    mProjection = kIdentityMatrix;
    // With left 0 and right 800, x = 0 gives -1 and x = 800 gives 1. With top 0 and bottom 600 the
    // y scale is negative: y = 0 gives 1, y = 600 gives -1.
    mProjection[0][0] = 2.0f / (mRight - mLeft);
    mProjection[1][1] = 2.0f / (mTop - mBottom);
    mProjection[2][2] = 2.0f / (mFar - mNear);
    mProjection[3][0] = -(mRight + mLeft) / (mRight - mLeft);
    mProjection[3][1] = -(mTop + mBottom) / (mTop - mBottom);
    mProjection[3][2] = (mFar + mNear) / (mFar - mNear);
    mProjection[3][3] = 1.0f;
    mProjectionDirty = false;
}
