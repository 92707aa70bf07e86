/*
 * Builds, combines and inverts 4 by 4 matrices and applies them to points and vectors. Scale,
 * RotateX, RotateZ and Translate change the affected columns in place, with the effect of
 * multiplying by the full matrix on the right. Rotate and the concatenations go through Product,
 * which builds a separate result, so an operand may also be the target.
 */
#include "foundation/MfMatrix.h"

#include "foundation/MfQuaternion.h"

#include <cmath>
#include <utility>

namespace {

float Sin(float a)
{
    return float(std::sin(double(a)));
}

float Cos(float a)
{
    return float(std::cos(double(a)));
}

McMatrix Product(const McMatrix& a, const McMatrix& b)
{
    McMatrix result;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            result[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j] + a[i][3] * b[3][j];
        }
    }
    return result;
}

// Pivot score: the element nearest to 1 in magnitude scores lowest.
float PivotScore(float x)
{
    // Both 4 and 0.25 score 4, while 1 scores 1. The caller must exclude zero, which would divide
    // by zero.
    const float magnitude = std::fabs(x);
    return magnitude >= 1.0f ? magnitude : 1.0f / magnitude;
}

void SwapColumns(McMatrix& m, int a, int b)
{
    for (int i = 0; i < 4; ++i) {
        std::swap(m[i][a], m[i][b]);
    }
}

} // namespace

McMatrix& McMatrix::MakeIdentity()
{
    *this = kIdentityMatrix;
    return *this;
}

McMatrix& McMatrix::MakeRotation(const McQuaternion& q)
{
    MrQuaternionToMatrix(q, *this);
    return *this;
}

McMatrix& McMatrix::MakeRotation(const McPoint3d& angles)
{
    // With only angles.mX set to a quarter turn, sx is 1 and cx is 0, so row 1 becomes about (0,
    // 0, 1): +Y goes to +Z.
    const float sx = Sin(angles.mX), cx = Cos(angles.mX);
    const float sy = Sin(angles.mY), cy = Cos(angles.mY);
    const float sz = Sin(angles.mZ), cz = Cos(angles.mZ);
    *this = McMatrix(cy * cz, cy * sz, -sy, 0,                                    //
                     -sz * cx + sx * sy * cz, cx * cz + sx * sy * sz, sx * cy, 0, //
                     sx * sz + cx * sy * cz, -sx * cz + cx * sy * sz, cx * cy, 0, //
                     0, 0, 0, 1);
    return *this;
}

McMatrix& McMatrix::Scale(const McPoint3d& s)
{
    // Row 3 is scaled too, so an existing translation of 2 along X becomes 6 under a scale of 3.
    for (MtMatrixRow& row : elements) {
        row[0] *= s.mX;
        row[1] *= s.mY;
        row[2] *= s.mZ;
    }
    return *this;
}

McMatrix& McMatrix::Rotate(const McQuaternion& q)
{
    McMatrix rotation;
    MrQuaternionToMatrix(q, rotation);
    return PostConcat(rotation);
}

McMatrix& McMatrix::RotateX(float angle)
{
    const float s = Sin(angle), c = Cos(angle);
    for (MtMatrixRow& row : elements) {
        // Both old values are needed for both results, so they are copied before the row is
        // overwritten.
        const float y = row[1], z = row[2];
        row[1] = c * y - s * z;
        row[2] = s * y + c * z;
    }
    return *this;
}

McMatrix& McMatrix::RotateZ(float angle)
{
    const float s = Sin(angle), c = Cos(angle);
    for (MtMatrixRow& row : elements) {
        const float x = row[0], y = row[1];
        row[0] = c * x - s * y;
        row[1] = s * x + c * y;
    }
    return *this;
}

McMatrix& McMatrix::Translate(float x, float y, float z)
{
    for (MtMatrixRow& row : elements) {
        // In an affine matrix row[3] is 0 for the first three rows and 1 for the last, so only the
        // translation row moves. The factor keeps the result right for projective matrices as
        // well.
        row[0] += x * row[3];
        row[1] += y * row[3];
        row[2] += z * row[3];
    }
    return *this;
}

McMatrix& McMatrix::Translate(const McPoint3d& t)
{
    return Translate(t.mX, t.mY, t.mZ);
}

McMatrix& McMatrix::PreConcat(const McMatrix& b)
{
    *this = Product(b, *this);
    return *this;
}

McMatrix& McMatrix::PostConcat(const McMatrix& b)
{
    *this = Product(*this, b);
    return *this;
}

void MrMatrixInvert(McMatrix& out, const McMatrix& in)
{
    out = in;
    VC_Matrix4_Invert(out);
}

void VC_Matrix4_Invert(McMatrix& m)
{
    // Receives every column operation applied to m; once m is reduced to the identity, this holds
    // the inverse.
    McMatrix companion = kIdentityMatrix;
    for (int k = 0; k < 4; ++k) {
        int pivot = -1;
        float best = 0.0f;
        // Columns before k already hold their pivots, so the search looks only at k and beyond.
        for (int j = k; j < 4; ++j) {
            if (m[k][j] == 0.0f) {
                continue;
            }
            const float score = PivotScore(m[k][j]);
            if (pivot < 0 || score < best) {
                pivot = j;
                best = score;
            }
        }
        // Row k has no usable pivot, so m is singular. The break still leads to the final
        // assignment, and m receives the companion as it stands.
        if (pivot < 0) {
            break;
        }
        if (pivot != k) {
            SwapColumns(m, k, pivot);
            SwapColumns(companion, k, pivot);
        }
        // Scaling column k makes m[k][k] 1, which the elimination below depends on.
        const float inverse = 1.0f / m[k][k];
        for (int i = 0; i < 4; ++i) {
            m[i][k] *= inverse;
            companion[i][k] *= inverse;
        }
        for (int j = 0; j < 4; ++j) {
            if (j == k) {
                continue;
            }
            // Saved first because the inner loop overwrites m[k][j]. With a pivot of 2 and 6
            // beside it, column k is halved, f is 6, and 6 - 6 * 1 clears the element.
            const float f = m[k][j];
            for (int i = 0; i < 4; ++i) {
                m[i][j] -= f * m[i][k];
                companion[i][j] -= f * companion[i][k];
            }
        }
    }
    m = companion;
}

McVector& MrVectorXMatrix(McVector& v, const McMatrix& m)
{
    const float x = v.mX, y = v.mY, z = v.mZ;
    v.mX = x * m[0][0] + y * m[1][0] + z * m[2][0];
    v.mY = x * m[0][1] + y * m[1][1] + z * m[2][1];
    v.mZ = x * m[0][2] + y * m[1][2] + z * m[2][2];
    return v;
}

McPoint3d& MrPointXMatrix(McPoint3d& p, const McMatrix& m)
{
    const float x = p.mX, y = p.mY, z = p.mZ;
    const float w = x * m[0][3] + y * m[1][3] + z * m[2][3] + m[3][3];
    // An affine matrix gives w = 1 and leaves the point unscaled; w = -2 gives a factor of 0.5,
    // not -0.5.
    const float k = 1.0f / std::fabs(w);
    p.mX = (x * m[0][0] + y * m[1][0] + z * m[2][0] + m[3][0]) * k;
    p.mY = (x * m[0][1] + y * m[1][1] + z * m[2][1] + m[3][1]) * k;
    p.mZ = (x * m[0][2] + y * m[1][2] + z * m[2][2] + m[3][2]) * k;
    return p;
}

void MrPointXMatrix(MtULong count, const McPoint3d* src, McPoint3d* dst, const McMatrix& m)
{
    for (MtULong i = 0; i < count; ++i) {
        // Transforms a copy, because the single-point version overwrites its argument and src must
        // stay unchanged.
        McPoint3d p = src[i];
        dst[i] = MrPointXMatrix(p, m);
    }
}
