/*
 * Checks the matrix helpers mostly by effect: a matrix is built, points go through it with
 * Transform, and ExpectNear compares where they land. Points are row vectors, so translation sits
 * in the fourth row and the left factor of a product acts first. Single elements are compared
 * where a sign or an exact value matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/d3d/MfD3DMath.h"
#include "platform/d3d/MfD3DXMath.h"

namespace {

// The perspective test relies on the multiply dividing by w.
D3DVECTOR Transform(const D3DVECTOR& p, const D3DMATRIX& m)
{
    D3DVECTOR out{};
    EXPECT_EQ(D3DMath_VectorMatrixMultiply(out, p, m), S_OK);
    return out;
}

void ExpectNear(const D3DVECTOR& a, const D3DVECTOR& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

} // namespace

TEST(D3DXMathTest, PerspectiveMapsNearAndFarToTheDeviceDepthRange)
{
    D3DXMATRIX m;
    // A quarter-turn field of view gives _22 = 1 / tan(45 degrees) = 1, and the aspect of 2 halves
    // that to 0.5 for _11.
    D3DXMatrixPerspectiveFovRH(&m, 1.5707964f, 2.0f, 1.0f, 101.0f);
    EXPECT_NEAR(m._22, 1.0f, 1e-6f);
    EXPECT_NEAR(m._11, 0.5f, 1e-6f);
    EXPECT_EQ(m._34, -1.0f);
    EXPECT_FLOAT_EQ(m._33, 101.0f / -100.0f);
    EXPECT_FLOAT_EQ(m._43, 101.0f / -100.0f);
    EXPECT_EQ(m._44, 0.0f);
    // Right-handed: the camera looks along -z; near maps to depth 0, far to 1.
    ExpectNear(Transform({0, 0, -1.0f}, m), {0, 0, 0});
    // Here z = 101 * 1.01 - 1.01 = 101 and w = 101, so the division gives depth 1.
    ExpectNear(Transform({0, 0, -101.0f}, m), {0, 0, 1});
}

TEST(D3DXMathTest, LookAtPutsTheEyeAtTheOriginLookingDownMinusZ)
{
    const D3DXVECTOR3 eye{3, 4, 5}, at{3, 4, -5}, up{0, 1, 0};
    D3DXMATRIX m;
    D3DXMatrixLookAtRH(&m, &eye, &at, &up);
    ExpectNear(Transform(eye, m), {0, 0, 0});
    ExpectNear(Transform(at, m), {0, 0, -10});
    ExpectNear(Transform({3, 5, 5}, m), {0, 1, 0});
    ExpectNear(Transform({4, 4, 5}, m), {1, 0, 0});

    // With eye and target equal there is no view direction to normalise; the result must still
    // hold no NaN.
    D3DXMatrixLookAtRH(&m, &eye, &eye, &up);
    for (int i = 0; i < 16; ++i)
        EXPECT_FALSE(std::isnan(m.m[i / 4][i % 4]));
}

TEST(D3DMathTest, MultiplyAppliesTheLeftMatrixFirstAndMayWriteItsOperand)
{
    D3DMATRIX rotate, move;
    D3DUtil_SetRotateZMatrix(rotate, 1.5707964f);
    D3DUtil_SetIdentityMatrix(move);
    move._41 = 10.0f;
    D3DMATRIX both = rotate;
    D3DMath_MatrixMultiply(both, both, move);
    // (1, 0, 0) turns to (0, 1, 0), then moves.
    ExpectNear(Transform({1, 0, 0}, both), {10, 1, 0});
}

TEST(D3DMathTest, RotationsTurnAnticlockwiseSeenFromTheAxisTip)
{
    D3DMATRIX m;
    D3DUtil_SetRotateXMatrix(m, 0.5f);
    EXPECT_EQ(m._22, float(std::cos(0.5)));
    EXPECT_EQ(m._23, float(std::sin(0.5)));
    EXPECT_EQ(m._32, -float(std::sin(0.5)));
    D3DUtil_SetRotateXMatrix(m, 1.5707964f);
    ExpectNear(Transform({0, 1, 0}, m), {0, 0, 1});
    D3DUtil_SetRotateYMatrix(m, 1.5707964f);
    ExpectNear(Transform({0, 0, 1}, m), {1, 0, 0});
    D3DUtil_SetRotateZMatrix(m, 1.5707964f);
    ExpectNear(Transform({1, 0, 0}, m), {0, 1, 0});
}

TEST(D3DMathTest, InvertUndoesAnAffineMatrixAndRefusesOthers)
{
    D3DMATRIX a, b, m, inverse;
    D3DUtil_SetRotateYMatrix(a, 0.7f);
    D3DUtil_SetRotateXMatrix(b, -0.3f);
    D3DMath_MatrixMultiply(m, a, b);
    // The scaled column makes the matrix more than a rotation, so a mere transpose would not
    // invert it.
    m._11 *= 2.0f;
    m._41 = 4.0f;
    m._42 = -2.0f;
    m._43 = 9.0f;
    ASSERT_EQ(D3DMath_MatrixInvert(inverse, m), S_OK);
    ExpectNear(Transform(Transform({1, 2, 3}, m), inverse), {1, 2, 3});

    // Starts as the identity, so the last two checks show that a refused inversion leaves its
    // output alone.
    D3DMATRIX kept;
    D3DUtil_SetIdentityMatrix(kept);
    D3DMATRIX projective = m;
    projective._34 = -1.0f;
    EXPECT_EQ(D3DMath_MatrixInvert(kept, projective), E_INVALIDARG);
    D3DMATRIX singular = m;
    // A zero row makes the determinant zero.
    singular._11 = singular._12 = singular._13 = 0.0f;
    EXPECT_EQ(D3DMath_MatrixInvert(kept, singular), E_INVALIDARG);
    EXPECT_EQ(kept._11, 1.0f);
    EXPECT_EQ(kept._41, 0.0f);
}
