#pragma once
// The DirectX 8 SDK sample framework's matrix helpers the engine calls, over the plain
// 4x4 row-vector matrix of the device. Sines and cosines are taken in double precision
// and stored as floats.

#include "platform/d3d/MfD3D8Types.h"

constexpr HRESULT E_INVALIDARG = MrHResult(0x80070057u);

// q = a x b (a applies first); q may be a or b.
void D3DMath_MatrixMultiply(D3DMATRIX& q, const D3DMATRIX& a, const D3DMATRIX& b);
// The inverse of an affine matrix. Refused, q unchanged, with E_INVALIDARG when |a44 - 1|
// or any of |a14|, |a24|, |a34| is above 0.001, or when the 3x3 part is singular.
HRESULT D3DMath_MatrixInvert(D3DMATRIX& q, const D3DMATRIX& a);
// dest = (src, 1) x m divided by the resulting w; E_INVALIDARG, dest unchanged, when w is 0.
HRESULT D3DMath_VectorMatrixMultiply(D3DVECTOR& dest, const D3DVECTOR& src, const D3DMATRIX& m);

void D3DUtil_SetIdentityMatrix(D3DMATRIX& m);
// The identity with _22 = cos a, _23 = sin a, _32 = -sin a, _33 = cos a.
void D3DUtil_SetRotateXMatrix(D3DMATRIX& m, float radians);
// The identity with _11 = cos a, _13 = -sin a, _31 = sin a, _33 = cos a.
void D3DUtil_SetRotateYMatrix(D3DMATRIX& m, float radians);
// The identity with _11 = cos a, _12 = sin a, _21 = -sin a, _22 = cos a.
void D3DUtil_SetRotateZMatrix(D3DMATRIX& m, float radians);
