/*
 * Blends two points axis by axis; each axis stands alone, so out may be a or b.
 */
#include "render/MfPointInterp.h"

McPoint3d& McPointInterp::Interpolate(float fraction, const McPoint3d& a, const McPoint3d& b,
                                      McPoint3d& out) const
{
    out.mX = (b.mX - a.mX) * fraction + a.mX;
    out.mY = (b.mY - a.mY) * fraction + a.mY;
    out.mZ = (b.mZ - a.mZ) * fraction + a.mZ;
    return out;
}
