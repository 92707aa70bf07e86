#pragma once
// A 4 by 4 float matrix in the device's layout: elements _11 to _44 row by row, also
// readable as four rows of four or as the device's own matrix. Filled by its writers; the
// default constructor leaves it unset.

#include "platform/d3d/MfD3D8Types.h"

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
};

static_assert(sizeof(McFastMatrix) == 16 * sizeof(float));
