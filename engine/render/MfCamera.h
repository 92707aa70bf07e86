#pragma once
// A camera hangs under a node, the camera node, whose world matrix places it: when the node is
// rendered the camera hands the renderer the inverse of that matrix as the view and its own
// projection. It keeps its view volume as a frustum in its own frame. The camera looks down its
// negative z axis with y up.
//
// The projection and the frustum are rebuilt only while mProjectionDirty is set; whoever
// changes a camera parameter sets it.

#include "foundation/MfBoundingFrustum.h"
#include "foundation/MfMatrix.h"
#include "render/MfRenderObject.h"

class McCamera : public McRenderObject {
public:
    MR_DECLARE_TYPE_INFO(McCamera)

    McCamera(float nearPlane, float farPlane);

    // Rebuilds a dirty projection; always ready.
    bool Process(double time, double step, McRenderNode* node) override;
    // Sets the current renderer's view (the inverse of the node's world matrix, identity
    // without one) and projection. Draws nothing: -1.
    int Render(McRenderNode* node) override;

    const McVector& GetDefaultForward() const override { return kCameraForward; }
    const McVector& GetDefaultUp() const override { return kCameraUp; }
    const McVector& GetDefaultRight() const override { return kCameraRight; }
    const McPoint3d& GetDefaultPosition() const override { return kZeroPoint3d; }

    static constexpr McVector kCameraForward{0.0f, 0.0f, -1.0f};
    static constexpr McVector kCameraUp{0.0f, 1.0f, 0.0f};
    static constexpr McVector kCameraRight{1.0f, 0.0f, 0.0f};

    // In the camera's own frame.
    McBoundingFrustum mFrustum;
    float mNear;
    float mFar;
    bool mProjectionDirty = true;
    McMatrix mProjection = kIdentityMatrix;

protected:
    // The device's clip volume carried back through the inverse projection.
    virtual void CalculateFrustum();
    virtual void BuildProjectionMatrix() = 0;
    // Keeps a rebuilt projection, clears the dirty flag and recalculates the frustum.
    void SetProjection(const McMatrix& projection);
};
