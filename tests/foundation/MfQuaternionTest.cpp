/*
 * Checks quaternion products, conversion to matrices, rotation of vectors and points, and the turn
 * between two directions. Expected values come from quarter and half turns that can be followed by
 * hand, and from one general turn with precomputed numbers. Results pass through two helpers that
 * compare component by component within a small tolerance. The rotation functions change their
 * argument in place, so the tests copy or reset a vector before using it again.
 */
#include "foundation/MfQuaternion.h"
#include "foundation/MfMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr float kTol = 0.00001f;
const float kRootHalf = std::sqrt(0.5f);

void ExpectVector(const McVector& v, float x, float y, float z)
{
    EXPECT_NEAR(v.mX, x, kTol);
    EXPECT_NEAR(v.mY, y, kTol);
    EXPECT_NEAR(v.mZ, z, kTol);
}

// Compares signs as well, so q and -q count as different although they describe the same turn.
void ExpectQuaternion(const McQuaternion& q, float x, float y, float z, float w)
{
    ExpectVector(q.mVector, x, y, z);
    EXPECT_NEAR(q.mScalar, w, kTol);
}

// The axis must have length 1 for the result to be a unit quaternion. The half angle is what makes
// it turn by the full one: a quarter turn about X gives sin(45°) = 0.70711 for both x and the
// scalar.
McQuaternion AboutAxis(const McVector& unitAxis, float angle)
{
    return {unitAxis * std::sin(angle / 2), std::cos(angle / 2)};
}

// A turn of 1.2 radians about (1, 2, 3) / sqrt(14); its matrix rows are the images of the axes,
// computed once with python3 from Rodrigues' formula.
const McQuaternion kGeneral{{0.15090705f, 0.3018141f, 0.45272115f}, 0.82533561f};
const McMatrix kGeneralMatrix{0.4079036f, 0.8383855f, -0.3615582f, 0, //
                              -0.656202f, 0.5445413f, 0.5223732f,  0, //
                              0.6348335f, 0.0241773f, 0.7722706f,  0, //
                              0,          0,          0,           1};

} // namespace

TEST(Quaternion, DefaultIsIdentityAndIdentityIsNeutral)
{
    ExpectQuaternion(McQuaternion(), 0, 0, 0, 1);
    ExpectQuaternion(kIdentityQuaternion * kGeneral, 0.15090705f, 0.3018141f, 0.45272115f, 0.82533561f);
    ExpectQuaternion(kGeneral * kIdentityQuaternion, 0.15090705f, 0.3018141f, 0.45272115f, 0.82533561f);
}

TEST(Quaternion, ProductTurnsByTheRightFactorFirst)
{
    const McQuaternion aboutX = AboutAxis(kXAxis, std::numbers::pi_v<float> / 2);
    const McQuaternion aboutZ = AboutAxis(kZAxis, std::numbers::pi_v<float> / 2);
    // Z first takes +X to +Y, then X takes +Y to +Z.
    McVector v = kXAxis;
    ExpectVector(MrVectorXQuaternion(v, aboutX * aboutZ), 0, 0, 1);
    // The call above has already turned v, so it must be reset.
    v = kXAxis;
    // With the factors swapped, X goes first and leaves +X alone, then Z takes it to +Y.
    ExpectVector(MrVectorXQuaternion(v, aboutZ * aboutX), 0, 1, 0);

    McQuaternion q = aboutX;
    q *= aboutZ;
    const McQuaternion expected = aboutX * aboutZ;
    ExpectQuaternion(q, expected.mVector.mX, expected.mVector.mY, expected.mVector.mZ, expected.mScalar);
    // The sign of y comes from the cross product of the two axes and reveals the order: the
    // swapped product would have +0.5 there.
    ExpectQuaternion(expected, 0.5f, -0.5f, 0.5f, 0.5f);

    q = aboutZ;
    // The operand is also the target, so the product must not read components it has already
    // overwritten. Two quarter turns about Z make a half turn, (0, 0, 1, 0).
    q *= q;
    ExpectQuaternion(q, 0, 0, 1, 0);
}

TEST(Quaternion, ToMatrixAndBack)
{
    McMatrix m;
    MrQuaternionToMatrix(kGeneral, m);
    // Row 0 is the image of +X. Checking it against literals pins the layout; a transposed matrix
    // would have -0.656202 in second place.
    ExpectVector(McVector(m[0][0], m[0][1], m[0][2]), 0.4079036f, 0.8383855f, -0.3615582f);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(m[r][c], kGeneralMatrix[r][c], kTol);
        }
    }

    // Rotating with the quaternion and with its matrix agree.
    const McVector probes[] = {{2, -1, 0.5f}, kXAxis, {0, -3, 4}};
    for (const McVector& probe : probes) {
        McVector byQuaternion = probe;
        McVector byMatrix = probe;
        MrVectorXQuaternion(byQuaternion, kGeneral);
        MrVectorXMatrix(byMatrix, m);
        ExpectVector(byQuaternion, byMatrix.mX, byMatrix.mY, byMatrix.mZ);
    }
    // Fixed numbers catch an error that the quaternion and matrix paths might share. By the matrix
    // rows, x is 2 * 0.4079 + 0.6562 + 0.5 * 0.6348 = 1.7894.
    McVector reference{2, -1, 0.5f};
    ExpectVector(MrVectorXQuaternion(reference, kGeneral), 1.7894260f, 1.1443184f, -0.8593543f);

    // The matrix and the angle form agree for a turn about Y (there is no RotateY).
    McMatrix fromAngles;
    fromAngles.MakeRotation(McPoint3d{0, 0.9f, 0});
    McMatrix fromQuaternion;
    fromQuaternion.MakeRotation(AboutAxis(kYAxis, 0.9f));
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(fromQuaternion[r][c], fromAngles[r][c], kTol);
        }
    }
}

TEST(Quaternion, MatrixRotateAppendsTheTurn)
{
    McMatrix m;
    // The origin first moves to (1, 0, 0) and the quarter turn then carries it to (0, 1, 0). Were
    // the turn applied before the translation, it would end at (1, 0, 0).
    m.MakeIdentity().Translate(1, 0, 0).Rotate(AboutAxis(kZAxis, std::numbers::pi_v<float> / 2));
    McPoint3d origin;
    MrPointXMatrix(origin, m);
    EXPECT_NEAR(origin.mX, 0, kTol);
    EXPECT_NEAR(origin.mY, 1, kTol);
    EXPECT_NEAR(origin.mZ, 0, kTol);
}

TEST(Quaternion, RotatesVectorsAndPointsInPlace)
{
    const McQuaternion aboutX = AboutAxis(kXAxis, std::numbers::pi_v<float> / 2);
    McVector v = kYAxis;
    McVector& result = MrVectorXQuaternion(v, aboutX);
    // The returned reference must be the argument itself, not a copy, so that calls can be nested.
    EXPECT_EQ(&result, &v);
    ExpectVector(v, 0, 0, 1);

    McPoint3d p{0, 2, 0};
    McPoint3d& moved = MrPointXQuaternion(p, aboutX);
    EXPECT_EQ(&moved, &p);
    ExpectVector(McVector(p.mX, p.mY, p.mZ), 0, 0, 2);
}

TEST(Quaternion, FromTwoVectors)
{
    struct Case {
        McVector from, to;
        McQuaternion expected;
    };
    // Opposite vectors have a zero cross product and so no unique axis; these rows fix which
    // perpendicular one is chosen. For +X to +Y the axis is +Z, and half of 90 degrees gives
    // kRootHalf twice.
    const Case cases[] = {
        {{0, 0, 1}, {0, 0, 1}, {{0, 0, 0}, 1}},
        {{0, 0, 1}, {0, 0, -1}, {{0, 1, 0}, 0}}, // half turn about +Y
        {{1, 0, 0}, {-1, 0, 0}, {{0, 0, 1}, 0}}, // along X: the second axis choice
        {{0, 1, 0}, {0, -1, 0}, {{0, 0, -1}, 0}},
        {{1, 0, 0}, {0, 1, 0}, {{0, 0, kRootHalf}, kRootHalf}},
        {{0, 1, 0}, {0, 0, 1}, {{kRootHalf, 0, 0}, kRootHalf}},
        {{1, 0, 0}, {1, 0, 0.000001f}, {{0, 0, 0}, 1}}, // parallel within the tolerance
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << &c - cases);
        // Starts from values that match no row, so a component left unwritten shows up.
        McQuaternion out{{9, 9, 9}, 9};
        McQuaternion& result = MrVectorsToQuaternion(c.from, c.to, out);
        EXPECT_EQ(&result, &out);
        ExpectQuaternion(out, c.expected.mVector.mX, c.expected.mVector.mY, c.expected.mVector.mZ,
                         c.expected.mScalar);
        McVector turned = c.from;
        MrVectorXQuaternion(turned, out);
        ExpectVector(turned, c.to.mX, c.to.mY, c.to.mZ);
    }

    // A general pair: the result turns from onto to.
    McVector from{1, 2, 2};
    from.Normalize(kTol);
    McVector to{-3, 0, 4};
    // The inputs become (1/3, 2/3, 2/3) and (-0.6, 0, 0.8), neither parallel nor opposite, so no
    // special case applies.
    to.Normalize(kTol);
    McQuaternion q;
    MrVectorsToQuaternion(from, to, q);
    MrVectorXQuaternion(from, q);
    ExpectVector(from, to.mX, to.mY, to.mZ);
}
