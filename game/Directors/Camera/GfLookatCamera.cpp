/*
 * Builds a right-handed view from an eye, a target and an up vector. The setters refresh the
 * look-at vector and mark the view; Render then rebuilds what is marked before the renderer gets
 * it. A new frustum is first kept in the camera's own frame, and PlaceFrustum carries its corners
 * into the world through the inverse of the view, so a change of either the frustum or the view
 * ends in a matching world frustum.
 */
#include "Directors/Camera/GfLookatCamera.h"

#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"

namespace {

constexpr float kTolerance = 0.00001f;

McVector Direction(const McPoint3d& from, const McPoint3d& to)
{
    return {to.mX - from.mX, to.mY - from.mY, to.mZ - from.mZ};
}

float Dot(const McPoint3d& p, const McVector& v)
{
    return p.mX * v.mX + p.mY * v.mY + p.mZ * v.mZ;
}

} // namespace

GcLookatCamera::GcLookatCamera(const McPoint3d& eye, const McPoint3d& target, const McPoint3d& up,
                               float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane)
    : McPerspectiveCamera(fieldOfViewDegrees, nearPlane, farPlane, aspect), mCameraPosition(eye),
      mTargetPosition(target), mUpVector(up.mX, up.mY, up.mZ), mLookAtVector(Direction(eye, target))
{
}

void GcLookatCamera::SetCameraPosition(const McPoint3d& eye)
{
    mCameraPosition = eye;
    mLookAtVector = Direction(mCameraPosition, mTargetPosition);
    mViewDirty = true;
}

void GcLookatCamera::SetTargetPosition(const McPoint3d& target)
{
    mTargetPosition = target;
    mLookAtVector = Direction(mCameraPosition, mTargetPosition);
    mViewDirty = true;
}

bool GcLookatCamera::Process(double, double, McRenderNode*)
{
    return true;
}

int GcLookatCamera::Render(McRenderNode*)
{
    McRenderer* renderer = McRendererDirector::sCurrentRenderer;
    if (mProjectionDirty)
        BuildProjectionMatrix();
    if (mViewDirty)
        BuildViewMatrix();
    if (renderer) {
        renderer->SetProjectionTransform(mProjection);
        renderer->SetViewTransform(mViewMatrix);
    }
    return McRenderer::kDone;
}

void GcLookatCamera::BuildViewMatrix()
{
    // The view looks down its negative z axis, so n points from the target back to the eye. With
    // the eye at (0, 0, 6000), the target at the origin and up (0, 1, 0), n is (0, 0, 1), u is (1,
    // 0, 0), v is (0, 1, 0) and the depth translation is -6000.
    McVector n = mLookAtVector * -1.0f;
    n.Normalize(kTolerance);
    McVector u;
    MrCrossProduct(mUpVector, n, u);
    u.Normalize(kTolerance);
    McVector v;
    MrCrossProduct(u, mLookAtVector, v);
    v.Normalize(kTolerance);

    const McPoint3d& e = mCameraPosition;
    mViewMatrix = McMatrix(u.mX, v.mX, n.mX, 0.0f, u.mY, v.mY, n.mY, 0.0f, u.mZ, v.mZ, n.mZ, 0.0f, -Dot(e, u),
                           -Dot(e, v), -Dot(e, n) * mZoomFactor, 1.0f);
    PlaceFrustum();
    mViewDirty = false;
}

void GcLookatCamera::CalculateFrustum()
{
    McPerspectiveCamera::CalculateFrustum();
    mCameraFrustum = mFrustum;
    mHasCameraFrustum = true;
    // A marked view is out of date; BuildViewMatrix places the frustum itself once the view is
    // new.
    if (!mViewDirty)
        PlaceFrustum();
}

void GcLookatCamera::PlaceFrustum()
{
    if (!mHasCameraFrustum)
        return;
    McMatrix inverse;
    MrMatrixInvert(inverse, mViewMatrix);
    for (MtULong i = 0; i < McBoundingFrustum::kCornerCount; ++i) {
        McPoint3d corner = mCameraFrustum.GetCorner(i);
        mFrustum.SetCorner(i, MrPointXMatrix(corner, inverse));
    }
    // The planes derive from the corners, so they come after the last one.
    mFrustum.ChangeFrustumPlanes();
}
