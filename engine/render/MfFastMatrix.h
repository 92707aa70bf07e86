#pragma once
// A 4 by 4 float matrix in the device's layout: elements _11 to _44 row by row, also
// readable as four rows of four or as the device's own matrix. Filled by its writers; the
// default constructor leaves it unset.

#include "platform/d3d/MfD3D8Types.h"
#include "platform/d3d/MfD3DMath.h"

struct McFastMatrix {
    union {
        struct {
            float _11, _12, _13, _14;
            float _21, _22, _23, _24;
            float _31, _32, _33, _34;
            float _41, _42, _43, _44;
        };
        float m[4][4];
        D3DMATRIX mMatrix;
    };

    McFastMatrix() {}

    static McFastMatrix Identity()
    {
        McFastMatrix m;
        D3DUtil_SetIdentityMatrix(m.mMatrix);
        return m;
    }

    // The matrix becomes this x the rotation about the axis by angle radians: the turn acts
    // after what the matrix already does, in the axes it maps into, its translation included.
    void RotateX(float angle) { Rotate(D3DUtil_SetRotateXMatrix, angle); }
    void RotateY(float angle) { Rotate(D3DUtil_SetRotateYMatrix, angle); }
    void RotateZ(float angle) { Rotate(D3DUtil_SetRotateZMatrix, angle); }

private:
    void Rotate(void (*make)(D3DMATRIX&, float), float angle)
    {
        D3DMATRIX rotation;
        make(rotation, angle);
        D3DMath_MatrixMultiply(mMatrix, mMatrix, rotation);
    }
};

static_assert(sizeof(McFastMatrix) == 16 * sizeof(float));
