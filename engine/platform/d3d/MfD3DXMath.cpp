/*
 * Builds projection and view matrices from small vector helpers, writing the result through out
 * and handing the same pointer back.
 */
#include "platform/d3d/MfD3DXMath.h"

#include <cmath>

namespace {

D3DVECTOR Subtract(const D3DVECTOR& a, const D3DVECTOR& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

D3DVECTOR Cross(const D3DVECTOR& a, const D3DVECTOR& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(const D3DVECTOR& a, const D3DVECTOR& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

D3DVECTOR Normalize(const D3DVECTOR& v)
{
    const float length = std::sqrt(Dot(v, v));
    if (length == 0.0f)
        return {0.0f, 0.0f, 0.0f};
    return {v.x / length, v.y / length, v.z / length};
}

} // namespace

D3DXMATRIX* D3DXMatrixPerspectiveFovRH(D3DXMATRIX* out, float fovy, float aspect, float zn, float zf)
{
    const float ys = 1.0f / std::tan(fovy / 2.0f);
    const float xs = ys / aspect;
    *out = {};
    out->_11 = xs;
    out->_22 = ys;
    // Puts depth between 0 and 1 after the divide by w = -z: z = -zn gives 0, and z = -zf gives zf
    // / zf = 1.
    out->_33 = zf / (zn - zf);
    out->_34 = -1.0f;
    out->_43 = zn * zf / (zn - zf);
    return out;
}

D3DXMATRIX* D3DXMatrixLookAtRH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at,
                               const D3DXVECTOR3* up)
{
    const D3DVECTOR z = Normalize(Subtract(*eye, *at));
    const D3DVECTOR x = Normalize(Cross(*up, z));
    // Unit z and x at right angles give a unit y, so no Normalize is needed.
    const D3DVECTOR y = Cross(z, x);
    *out = {};
    out->_11 = x.x;
    out->_21 = x.y;
    out->_31 = x.z;
    out->_12 = y.x;
    out->_22 = y.y;
    out->_32 = y.z;
    out->_13 = z.x;
    out->_23 = z.y;
    out->_33 = z.z;
    // Takes away the eye's own coordinates along the three axes, which moves the eye to the
    // origin.
    out->_41 = -Dot(x, *eye);
    out->_42 = -Dot(y, *eye);
    out->_43 = -Dot(z, *eye);
    out->_44 = 1.0f;
    return out;
}
