#pragma once
// An orthographic camera in the viewport's pixels: (0, 0) is the top-left corner of the
// viewport and (mWidth, mHeight) its bottom-right corner, y pointing down.

#include "render/MfOrthographicCamera.h"

class Mc2DCamera : public McOrthographicCamera {
public:
    MR_DECLARE_TYPE_INFO(Mc2DCamera)

    explicit Mc2DCamera(float width = 640.0f, float height = 480.0f, float nearPlane = 1.0f,
                        float farPlane = 1000.0f);

protected:
    void BuildProjectionMatrix() override;
};
