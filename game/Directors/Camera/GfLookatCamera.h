#pragma once
// A perspective camera placed by an eye, a target and an up vector instead of by its node's
// world matrix. The setters only mark the view; Render rebuilds what is marked and hands the
// projection and the view to the current renderer.

#include "foundation/MfBoundingFrustum.h"
#include "foundation/MfMatrix.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfVector.h"
#include "render/MfPerspectiveCamera.h"

class GcLookatCamera : public McPerspectiveCamera {
public:
    GcLookatCamera(const McPoint3d& eye, const McPoint3d& target, const McPoint3d& up,
                   float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane);

    void SetCameraPosition(const McPoint3d& eye);
    void SetTargetPosition(const McPoint3d& target);
    // The view as last built; a setter shows here only after the next Render.
    const McMatrix* GetViewMatrix() const { return &mViewMatrix; }

    // Ready at once: the camera has no update of its own.
    bool Process(double time, double step, McRenderNode* node) override;
    // Rebuilds the marked projection and view, through the kind's own builds, and hands them
    // to the current renderer.
    int Render(McRenderNode* node) override;

    McPoint3d mCameraPosition;
    McPoint3d mTargetPosition;
    // Neither normalised nor kept perpendicular to the view.
    McVector mUpVector;
    // Target minus eye after every setter; not normalised.
    McVector mLookAtVector;
    // Scales the view's depth translation.
    float mZoomFactor = 1.0f;
    McMatrix mViewMatrix = kIdentityMatrix;
    bool mViewDirty = true;

protected:
    // Keeps the view volume in the camera's frame as well, so that every view build carries
    // it into the world from there and not from where the last build left it.
    void CalculateFrustum() override;
    // Sets the world frustum from the camera-frame one through the inverse of the view.
    void PlaceFrustum();
    // The look-at axes from the look-at vector and the up vector.
    virtual void BuildViewMatrix();

    McBoundingFrustum mCameraFrustum;
    // Set once a projection has produced the camera-frame frustum.
    bool mHasCameraFrustum = false;
};
