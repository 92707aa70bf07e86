#pragma once
// The D3DX matrix helpers the cameras call, over the plain 4x4 row-vector matrix of the
// device (translation in the last row, points multiplied from the left).

#include "platform/d3d/MfD3D8Types.h"

using D3DXMATRIX = D3DMATRIX;
using D3DXVECTOR3 = D3DVECTOR;

// The right-handed perspective projection: with ys = cot(fovy / 2) and xs = ys / aspect,
// rows (xs, 0, 0, 0), (0, ys, 0, 0), (0, 0, zf / (zn - zf), -1), (0, 0, zn zf / (zn - zf), 0).
D3DXMATRIX* D3DXMatrixPerspectiveFovRH(D3DXMATRIX* out, float fovy, float aspect, float zn, float zf);
// The right-handed view: the eye maps to the origin, the direction to the look-at point
// to -z, and +y to the up vector made perpendicular to that direction. A zero-length axis
// (eye at the look-at point, up along the view) stays zero rather than becoming NaN.
D3DXMATRIX* D3DXMatrixLookAtRH(D3DXMATRIX* out, const D3DXVECTOR3* eye, const D3DXVECTOR3* at,
                               const D3DXVECTOR3* up);
