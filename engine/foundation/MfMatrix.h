#pragma once
// The 4 by 4 transformation matrix. Points and vectors are row vectors multiplied on the
// left (p' = p . M), the translation is row 3, and a product A . B applies A first, so world
// matrices are local . parent. Angles are radians; rotations are right-handed (a positive
// angle about X turns +Y towards +Z). Every function reads its whole input before writing, so
// an output may be one of the inputs.

#include "base/MfTypes.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfVector.h"

struct McQuaternion;

class McMatrix {
public:
    struct MtMatrixRow {
        float elements[4];

        float& operator[](int column) { return elements[column]; }
        const float& operator[](int column) const { return elements[column]; }
    };

    MtMatrixRow elements[4];

    // Leaves the elements unset; fill the matrix before reading it.
    McMatrix() = default;
    // Row after row: (0,0), (0,1), (0,2), (0,3), (1,0) ... (3,3).
    constexpr McMatrix(float e00, float e01, float e02, float e03, float e10, float e11, float e12, float e13,
                       float e20, float e21, float e22, float e23, float e30, float e31, float e32, float e33)
        : elements{{e00, e01, e02, e03}, {e10, e11, e12, e13}, {e20, e21, e22, e23}, {e30, e31, e32, e33}}
    {
    }

    MtMatrixRow& operator[](int row) { return elements[row]; }
    const MtMatrixRow& operator[](int row) const { return elements[row]; }

    McMatrix& MakeIdentity();
    // Rotation only, zero translation.
    McMatrix& MakeRotation(const McQuaternion& q);
    // Rx(angles.x) . Ry(angles.y) . Rz(angles.z): turns about X first, then Y, then Z.
    McMatrix& MakeRotation(const McPoint3d& angles);

    // These append a transform after the existing one, in the parent's frame.
    McMatrix& Scale(const McPoint3d& s);
    McMatrix& Rotate(const McQuaternion& q);
    McMatrix& RotateX(float angle);
    McMatrix& RotateZ(float angle);
    McMatrix& Translate(float x, float y, float z);
    McMatrix& Translate(const McPoint3d& t);

    // this = b . this (b applied first); b may be this.
    McMatrix& PreConcat(const McMatrix& b);
    // this = this . b (b applied after); b may be this.
    McMatrix& PostConcat(const McMatrix& b);
};

inline constexpr McMatrix kIdentityMatrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// out = the inverse of in; out may be in.
void MrMatrixInvert(McMatrix& out, const McMatrix& in);
// Replaces m by its inverse (Gauss-Jordan by column operations). A singular m ends the
// elimination early and leaves the partly reduced result, unreported.
void VC_Matrix4_Invert(McMatrix& m);

// v times the upper-left 3 by 3: translation and projective terms are ignored.
McVector& MrVectorXMatrix(McVector& v, const McMatrix& m);
// The full projective transform, divided by |w| so that a negative w does not flip the point;
// w = 0 is not guarded.
McPoint3d& MrPointXMatrix(McPoint3d& p, const McMatrix& m);
// The same for count points, dst[i] from src[i]; dst may be src.
void MrPointXMatrix(MtULong count, const McPoint3d* src, McPoint3d* dst, const McMatrix& m);
