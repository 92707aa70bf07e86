/*
 * A derived camera builds its matrix and passes it to SetProjection, which stores it and
 * recomputes the frustum from it. Process and Render both rebuild a dirty projection first, so
 * whichever runs first after a parameter change does that work. Render then inverts the node's
 * world matrix into a view and hands both matrices to the current renderer.
 */
#include "render/MfCamera.h"

#include "render/MfRenderNode.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"

MR_DEFINE_TYPE_INFO(McCamera, McRenderObject)

McCamera::McCamera(float nearPlane, float farPlane) : mNear(nearPlane), mFar(farPlane) {}

bool McCamera::Process(double time, double step, McRenderNode* node)
{
    if (mProjectionDirty)
        BuildProjectionMatrix();
    return McRenderObject::Process(time, step, node);
}

int McCamera::Render(McRenderNode* node)
{
    McRenderer* renderer = McRendererDirector::sCurrentRenderer;
    if (mProjectionDirty)
        BuildProjectionMatrix();
    // The rebuild comes before this exit, so the projection and frustum are brought up to date
    // even when no renderer is current.
    if (!renderer)
        return McRenderer::kDone;
    if (node) {
        if (const McMatrix* world = node->GetWorldMatrix()) {
            McMatrix view;
            MrMatrixInvert(view, *world);
            renderer->SetViewTransform(view);
        } else {
            renderer->SetViewTransform(kIdentityMatrix);
        }
        renderer->SetProjectionTransform(mProjection);
    } else {
        renderer->SetProjectionTransform(mProjection);
        renderer->SetViewTransform(kIdentityMatrix);
    }
    return McRenderer::kDone;
}

void McCamera::CalculateFrustum()
{
    // Top-left, top-right, bottom-right, bottom-left of the near plane (depth 0), then the far.
    static constexpr McPoint3d kClipCorners[McBoundingFrustum::kCornerCount] = {
        {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}, {-1, 1, 1}, {1, 1, 1}, {1, -1, 1}, {-1, -1, 1}};
    // Transform works on the corners in place, so they are put back to clip space each time;
    // otherwise successive inverses would pile up.
    for (MtULong i = 0; i < McBoundingFrustum::kCornerCount; ++i)
        mFrustum.SetCorner(i, kClipCorners[i]);
    McMatrix inverse;
    MrMatrixInvert(inverse, mProjection);
    mFrustum.Transform(inverse);
}

void McCamera::SetProjection(const McMatrix& projection)
{
    // CalculateFrustum reads mProjection, so the new matrix has to be stored before it is called.
    mProjection = projection;
    mProjectionDirty = false;
    CalculateFrustum();
}
