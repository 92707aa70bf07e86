/*
 * Turns a field of view, aspect ratio and near and far distances into a right-handed projection,
 * handed to the Direct3D device and to the base camera. The constructor converts degrees once: 35
 * becomes about 0.611 radians.
 */
#include "render/MfPerspectiveCamera.h"

#include "platform/d3d/MfD3DXMath.h"
#include "platform/d3d/MfDirect3DDevice8.h"
#include "render/MfGraphicsDriver.h"

MR_DEFINE_TYPE_INFO(McPerspectiveCamera, McCamera)

McPerspectiveCamera::McPerspectiveCamera(float fieldOfViewDegrees, float nearPlane, float farPlane,
                                         float aspect)
    : McCamera(nearPlane, farPlane), mFieldOfView(fieldOfViewDegrees * 0.017453292f), mAspect(aspect)
{
}

void McPerspectiveCamera::BuildProjectionMatrix()
{
    D3DXMATRIX m;
    D3DXMatrixPerspectiveFovRH(&m, mFieldOfView, mAspect, mNear, mFar);
    // Without a device the projection is still built and stored.
    if (IDirect3DDevice8* device = McGraphicsDriver::mpDevice)
        device->SetTransform(D3DTS_PROJECTION, &m);
    SetProjection(McMatrix(m._11, m._12, m._13, m._14, m._21, m._22, m._23, m._24, m._31, m._32, m._33, m._34,
                           m._41, m._42, m._43, m._44));
}
