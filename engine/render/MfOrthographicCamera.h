#pragma once
// A box-shaped view of mWidth by mHeight scene units. Depth 0 lies at the camera itself and
// depth 1 at the distance mFar - mNear.

#include "render/MfCamera.h"

class McOrthographicCamera : public McCamera {
public:
    MR_DECLARE_TYPE_INFO(McOrthographicCamera)

    explicit McOrthographicCamera(float width = 8.0f, float height = 6.0f, float nearPlane = 1.0f,
                                  float farPlane = 1000.0f);

    float mWidth;
    float mHeight;

protected:
    void BuildProjectionMatrix() override;
};
