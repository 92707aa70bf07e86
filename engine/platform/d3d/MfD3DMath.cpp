/*
 * Multiplies, inverts and applies 4x4 matrices and builds rotations about the three axes. Points
 * are rows multiplied from the left, so translation sits in row 4. Products and inverses are
 * gathered in locals and stored last, which lets an output be one of the inputs and leaves it
 * untouched on a refusal.
 */
#include "platform/d3d/MfD3DMath.h"

#include <cmath>

void D3DMath_MatrixMultiply(D3DMATRIX& q, const D3DMATRIX& a, const D3DMATRIX& b)
{
    D3DMATRIX product;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a.m[r][k] * b.m[k][c];
            product.m[r][c] = sum;
        }
    q = product;
}

HRESULT D3DMath_MatrixInvert(D3DMATRIX& q, const D3DMATRIX& a)
{
    if (std::fabs(a._44 - 1.0f) > 0.001f || std::fabs(a._14) > 0.001f || std::fabs(a._24) > 0.001f ||
        std::fabs(a._34) > 0.001f)
        return E_INVALIDARG;
    const float determinant = a._11 * (a._22 * a._33 - a._23 * a._32) -
                              a._12 * (a._21 * a._33 - a._23 * a._31) +
                              a._13 * (a._21 * a._32 - a._22 * a._31);
    if (determinant == 0.0f)
        return E_INVALIDARG;
    const float inverse = 1.0f / determinant;
    D3DMATRIX r;
    // The 3x3 inverse is the transposed cofactors over the determinant, which is why _12 is built
    // from a's _12, _13, _32 and _33.
    r._11 = inverse * (a._22 * a._33 - a._23 * a._32);
    r._12 = -inverse * (a._12 * a._33 - a._13 * a._32);
    r._13 = inverse * (a._12 * a._23 - a._13 * a._22);
    r._14 = 0.0f;
    r._21 = -inverse * (a._21 * a._33 - a._23 * a._31);
    r._22 = inverse * (a._11 * a._33 - a._13 * a._31);
    r._23 = -inverse * (a._11 * a._23 - a._13 * a._21);
    r._24 = 0.0f;
    r._31 = inverse * (a._21 * a._32 - a._22 * a._31);
    r._32 = -inverse * (a._11 * a._32 - a._12 * a._31);
    r._33 = inverse * (a._11 * a._22 - a._12 * a._21);
    r._34 = 0.0f;
    // The inverse's translation is the old one negated and put through the inverted 3x3, which
    // must be complete by now: a plain move by (5, 0, 0) becomes (-5, 0, 0).
    r._41 = -(a._41 * r._11 + a._42 * r._21 + a._43 * r._31);
    r._42 = -(a._41 * r._12 + a._42 * r._22 + a._43 * r._32);
    r._43 = -(a._41 * r._13 + a._42 * r._23 + a._43 * r._33);
    r._44 = 1.0f;
    q = r;
    return S_OK;
}

HRESULT D3DMath_VectorMatrixMultiply(D3DVECTOR& dest, const D3DVECTOR& src, const D3DMATRIX& m)
{
    const float x = src.x * m._11 + src.y * m._21 + src.z * m._31 + m._41;
    const float y = src.x * m._12 + src.y * m._22 + src.z * m._32 + m._42;
    const float z = src.x * m._13 + src.y * m._23 + src.z * m._33 + m._43;
    const float w = src.x * m._14 + src.y * m._24 + src.z * m._34 + m._44;
    if (w == 0.0f)
        return E_INVALIDARG;
    // With a last column of (0, 0, 0, 1) w is 1 and the division changes nothing; a projection
    // makes it matter.
    dest = {x / w, y / w, z / w};
    return S_OK;
}

void D3DUtil_SetIdentityMatrix(D3DMATRIX& m)
{
    m = {};
    m._11 = m._22 = m._33 = m._44 = 1.0f;
}

void D3DUtil_SetRotateXMatrix(D3DMATRIX& m, float radians)
{
    D3DUtil_SetIdentityMatrix(m);
    // A quarter turn takes +y to +z, as (0, 1, 0) picks out row 2.
    m._22 = float(std::cos(double(radians)));
    m._23 = float(std::sin(double(radians)));
    m._32 = -float(std::sin(double(radians)));
    m._33 = float(std::cos(double(radians)));
}

void D3DUtil_SetRotateYMatrix(D3DMATRIX& m, float radians)
{
    D3DUtil_SetIdentityMatrix(m);
    // A quarter turn takes +z to +x, read from row 3.
    m._11 = float(std::cos(double(radians)));
    m._13 = -float(std::sin(double(radians)));
    m._31 = float(std::sin(double(radians)));
    m._33 = float(std::cos(double(radians)));
}

void D3DUtil_SetRotateZMatrix(D3DMATRIX& m, float radians)
{
    D3DUtil_SetIdentityMatrix(m);
    // A quarter turn takes +x to +y, read from row 1.
    m._11 = float(std::cos(double(radians)));
    m._12 = float(std::sin(double(radians)));
    m._21 = -float(std::sin(double(radians)));
    m._22 = float(std::cos(double(radians)));
}
