#pragma once
// A right-handed perspective view from a vertical field of view and an aspect ratio. The game
// writes mFieldOfView (radians), mAspect and mFar directly and sets mProjectionDirty with them.

#include "render/MfCamera.h"

class McPerspectiveCamera : public McCamera {
public:
    MR_DECLARE_TYPE_INFO(McPerspectiveCamera)

    // The field of view is given in degrees; the aspect ratio (width over height) comes last.
    explicit McPerspectiveCamera(float fieldOfViewDegrees = 35.0f, float nearPlane = 1.0f,
                                 float farPlane = 10.0f, float aspect = 1.3333334f);

    float mFieldOfView; // radians
    float mAspect;

protected:
    // Also sets the device's projection at once, whether or not the camera is rendered.
    void BuildProjectionMatrix() override;
};
