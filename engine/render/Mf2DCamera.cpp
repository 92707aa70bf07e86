/*
 * Builds the projection for a camera that works in pixels.
 */
#include "render/Mf2DCamera.h"

MR_DEFINE_TYPE_INFO(Mc2DCamera, McOrthographicCamera)

Mc2DCamera::Mc2DCamera(float width, float height, float nearPlane, float farPlane)
    : McOrthographicCamera(width, height, nearPlane, farPlane)
{
}

void Mc2DCamera::BuildProjectionMatrix()
{
    const float depth = mFar - mNear;
    // At 640 by 480, x from 0 to 640 becomes -1 to 1, and y from 0 to 480 becomes 1 to -1.
    SetProjection(
        McMatrix(2.0f / mWidth, 0, 0, 0, 0, -2.0f / mHeight, 0, 0, 0, 0, -1.0f / depth, 0, -1, 1, 0, 1));
}
