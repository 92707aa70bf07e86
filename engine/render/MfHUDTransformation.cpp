/*
 * Turns a pixel position into an offset from the screen centre, either as a fresh matrix or
 * applied to an existing one. On an 800 by 600 screen, pixel (100, 50) becomes (-300, 250).
 */
#include "render/MfHUDTransformation.h"

MR_DEFINE_TYPE_INFO(McHUDTransformation, McTransformation)

McHUDTransformation::McHUDTransformation(MtLong screenWidth, MtLong screenHeight)
    : mScreenCentre(float(screenWidth) * 0.5f, float(screenHeight) * 0.5f), mScreenPosition(0.0f, 0.0f)
{
}

McMatrix& McHUDTransformation::GetLocalMatrix(McMatrix& out) const
{
    out.MakeIdentity();
    out[3][0] = mScreenPosition.mX - mScreenCentre.mX;
    out[3][1] = mScreenCentre.mY - mScreenPosition.mY;
    return out;
}

McMatrix& McHUDTransformation::TransformMatrix(McMatrix& m) const
{
    return m.Translate(mScreenPosition.mX - mScreenCentre.mX, mScreenCentre.mY - mScreenPosition.mY, 0.0f);
}
