/*
 * Builds a projection without perspective.
 */
#include "render/MfOrthographicCamera.h"

MR_DEFINE_TYPE_INFO(McOrthographicCamera, McCamera)

McOrthographicCamera::McOrthographicCamera(float width, float height, float nearPlane, float farPlane)
    : McCamera(nearPlane, farPlane), mWidth(width), mHeight(height)
{
}

void McOrthographicCamera::BuildProjectionMatrix()
{
    // With planes 1 and 1000, a point at z = -999 gets depth 1; with width 8, x = 4 maps to 1.
    const float depth = mFar - mNear;
    SetProjection(
        McMatrix(2.0f / mWidth, 0, 0, 0, 0, 2.0f / mHeight, 0, 0, 0, 0, -1.0f / depth, 0, 0, 0, 0, 1));
}
