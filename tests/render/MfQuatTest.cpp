/*
 * Checks quaternion arithmetic against values worked out by hand: storage, normalising, product,
 * inverse, division, logarithm and exponential, interpolation and conversion to a matrix. Each
 * test builds its own operands and shares nothing with the others but the constants and
 * ExpectQuatNear, so the order of the tests does not matter. The table-driven tests add the row
 * index to the trace, so that a failure names its case. Signs count in the comparisons, although q
 * and -q stand for the same rotation.
 */
#include "render/MfQuat.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The sine and cosine of pi/4. A quaternion holds half the angle of its rotation, so this value in
// one axis and in w is a quarter turn.
constexpr float kRootHalf = 0.70710678f;
constexpr float kPi = 3.14159265f;

// A tolerance of 0 asks for exact equality; the default leaves room for float rounding.
void ExpectQuatNear(const McQuat& q, float x, float y, float z, float w, float tolerance = 1e-6f)
{
    EXPECT_NEAR(q.mX, x, tolerance);
    EXPECT_NEAR(q.mY, y, tolerance);
    EXPECT_NEAR(q.mZ, z, tolerance);
    EXPECT_NEAR(q.mW, w, tolerance);
}

TEST(McQuat, ComponentsAndArrayShareStorage)
{
    McQuat q(1, 2, 3, 4);
    EXPECT_EQ(q.m[0], 1.0f);
    EXPECT_EQ(q.m[3], 4.0f);
    q.m[2] = 7.0f;
    EXPECT_EQ(q.mZ, 7.0f);
}

TEST(McQuat, NegateFlipsEveryComponent)
{
    McQuat q(1, 2, 3, 4);
    q.Negate();
    ExpectQuatNear(q, -1, -2, -3, -4, 0.0f);
}

TEST(McQuat, NormalizeThreshold)
{
    // Below 1e-4 the quaternion is kept as it is, the zero quaternion included.
    McQuat zero(0, 0, 0, 0);
    zero.Normalize();
    ExpectQuatNear(zero, 0, 0, 0, 0, 0.0f);
    McQuat tiny(0.9e-4f, 0, 0, 0);
    tiny.Normalize();
    EXPECT_EQ(tiny.mX, 0.9e-4f);
    // Exactly 1e-4 (as a float) normalises.
    McQuat edge(1e-4f, 0, 0, 0);
    edge.Normalize();
    ExpectQuatNear(edge, 1, 0, 0, 0);
    // The length is sqrt(9 + 16) = 5, hence 3/5 and 4/5.
    McQuat q(0, 3, 0, 4);
    q.Normalize();
    ExpectQuatNear(q, 0, 0.6f, 0, 0.8f);
}

TEST(McQuat, MultiplyIsTheHamiltonProduct)
{
    // The first two rows swap the operands, which flips the sign and so pins the order as receiver
    // times argument. In the last row w is 4*8 - (1*5 + 2*6 + 3*7) = -6.
    struct Case {
        McQuat a, b, expected;
    } cases[] = {
        {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}},  // i j = k
        {{0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, -1, 0}}, // j i = -k
        {{0, 0, 0, 1}, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {{1, 2, 3, 4}, {5, 6, 7, 8}, {24, 48, 48, -6}},
    };
    for (const Case& c : cases) {
        // The index comes from the address of c, so c must stay a reference into the array.
        SCOPED_TRACE(testing::Message() << "row " << &c - cases);
        McQuat out;
        c.a.MultiplyQuat(out, c.b);
        ExpectQuatNear(out, c.expected.mX, c.expected.mY, c.expected.mZ, c.expected.mW, 0.0f);
    }
}

TEST(McQuat, InverseOfUnitIsConjugateAndZeroLeavesOutput)
{
    // The nines are a marker: a zero quaternion has no inverse, and the output must come back
    // untouched.
    McQuat out(9, 9, 9, 9);
    McQuat(0, 0, 0, 0).InverseQuat(out);
    ExpectQuatNear(out, 9, 9, 9, 9, 0.0f);

    McQuat(0, kRootHalf, 0, kRootHalf).InverseQuat(out);
    ExpectQuatNear(out, 0, -kRootHalf, 0, kRootHalf);

    // The conjugate is divided by the squared length: 2/4 = 0.5, where dividing by the length
    // would give 1.
    McQuat(0, 0, 0, 2).InverseQuat(out);
    ExpectQuatNear(out, 0, 0, 0, 0.5f, 0.0f);
}

TEST(McQuat, DivideThenMultiplyGivesTheKeyBack)
{
    const McQuat previous(0.1825742f, 0.3651484f, 0.5477226f, 0.7302967f);
    const McQuat key(0, kRootHalf, 0, kRootHalf);
    McQuat step, back;
    key.DivideQuat(step, previous); // previous^-1 * key
    // The step goes on the right, because previous * (previous^-1 * key) cancels to key; the other
    // order would not.
    previous.MultiplyQuat(back, step);
    ExpectQuatNear(back, key.mX, key.mY, key.mZ, key.mW);
}

TEST(McQuat, DivideByZeroGivesZeroNotGarbage)
{
    // Here the marker must be overwritten with zeros, unlike InverseQuat, which leaves its output
    // alone for a zero quaternion.
    McQuat out(9, 9, 9, 9);
    McQuat(1, 2, 3, 4).DivideQuat(out, McQuat(0, 0, 0, 0));
    ExpectQuatNear(out, 0, 0, 0, 0, 0.0f);

    const McQuat log = McQuat(0, 0, 0, 0).LnDif(McQuat(1, 2, 3, 4));
    ExpectQuatNear(log, 0, 0, 0, 0, 0.0f);
}

TEST(McQuat, LogAndExp)
{
    // The logarithm is the unit axis times half the rotation angle, so a quarter turn gives pi/4.
    // Without a vector part there is no axis, and w = -1 gives zero just as w = 1 does.
    struct Case {
        McQuat q, log;
    } cases[] = {
        {{0, 0, 0, 1}, {0, 0, 0, 0}},       {{0, 0, 0, -1}, {0, 0, 0, 0}},
        {{1, 0, 0, 0}, {kPi / 2, 0, 0, 0}}, {{0, kRootHalf, 0, kRootHalf}, {0, kPi / 4, 0, 0}},
        {{0, 0, 2, 0}, {0, 0, kPi / 2, 0}}, // the length plays no part but in the angle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << &c - cases);
        const McQuat log = c.q.LogN();
        ExpectQuatNear(log, c.log.mX, c.log.mY, c.log.mZ, c.log.mW);
        EXPECT_EQ(log.mW, 0.0f);
    }

    // Exp takes no notice of w; a zero vector part gives the identity.
    ExpectQuatNear(McQuat(0, 0, 0, 5).Exp(), 0, 0, 0, 1, 0.0f);
    const McQuat unit(0.1825742f, 0.3651484f, 0.5477226f, 0.7302967f);
    const McQuat back = unit.LogN().Exp();
    ExpectQuatNear(back, unit.mX, unit.mY, unit.mZ, unit.mW);
}

TEST(McQuat, LnDifIsLogOfTheStepBetweenKeys)
{
    const McQuat a(0, 0, 0, 1);
    const McQuat b(0, 0, kRootHalf, kRootHalf); // quarter turn about z
    ExpectQuatNear(a.LnDif(b), 0, 0, kPi / 4, 0);
}

TEST(McQuat, SlerpFlipsOnlyBelowMinusHalf)
{
    // For a dot of -0.3 the arc is about 107.5 degrees, and w halfway is cos(53.7) = 0.592. For
    // -0.7 b is negated first, the arc becomes acos(0.7), about 45.6 degrees, and the curve ends
    // at -b.
    struct Case {
        float dot;
        McQuat halfway; // from (0, 0, 0, 1) to (sqrt(1 - dot^2), 0, 0, dot) at t = 0.5
        float endSign;  // the result at t = 1 is b times this
    } cases[] = {
        {-0.3f, {0.8062258f, 0, 0, 0.5916080f}, 1.0f},   // longer arc, b kept
        {-0.7f, {-0.3872983f, 0, 0, 0.9219544f}, -1.0f}, // b negated, shorter arc
        {0.6f, {0.4472136f, 0, 0, 0.8944272f}, 1.0f},
    };
    const McQuat a(0, 0, 0, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << &c - cases);
        // Since a is the identity, the dot product is b's w. The square root makes b unit length,
        // for example 0.8 beside 0.6.
        const McQuat b(std::sqrt(1.0f - c.dot * c.dot), 0, 0, c.dot);
        McQuat q;
        q.InterpolateSLERP(a, b, 0.5f);
        ExpectQuatNear(q, c.halfway.mX, c.halfway.mY, c.halfway.mZ, c.halfway.mW, 2e-6f);
        q.InterpolateSLERP(a, b, 0.0f);
        ExpectQuatNear(q, 0, 0, 0, 1, 2e-6f);
        q.InterpolateSLERP(a, b, 1.0f);
        ExpectQuatNear(q, c.endSign * b.mX, 0, 0, c.endSign * b.mW, 2e-6f);
    }
}

TEST(McQuat, SlerpOfEqualKeysUsesLinearWeights)
{
    const McQuat a(0, 0, 0, 1);
    // Equal keys have an angle of zero, whose sine would be a zero divisor in the spherical
    // weights. Linear weights still add up to 1 beyond the end: -0.5 + 1.5 at t = 1.5.
    for (float t : {0.0f, 0.25f, 1.0f, 1.5f}) {
        McQuat q;
        q.InterpolateSLERP(a, a, t);
        ExpectQuatNear(q, 0, 0, 0, 1);
    }
}

TEST(McQuat, SlerpMayWriteOverItsInput)
{
    McQuat a(0, 0, 0, 1);
    const McQuat b(0, 0, 1, 0);
    // The output is also the first key, so both keys must be read before a component is written.
    a.InterpolateSLERP(a, b, 0.5f);
    ExpectQuatNear(a, 0, 0, kRootHalf, kRootHalf);
}

TEST(McQuat, SquadMeetsItsKeysAtTheEnds)
{
    // The keys have lengths 2 and 3, yet unit quaternions are expected at the ends. The controls
    // differ from both keys, so any pull from them there would show.
    const McQuat k0(0, 0, 0, 2);
    const McQuat k1(0, 3, 0, 0);
    const McQuat c0(kRootHalf, 0, 0, kRootHalf);
    const McQuat c1(0, 0, kRootHalf, kRootHalf);
    McQuat q;
    q.InterpolateSquad(k0, c0, c1, k1, 0.0f);
    ExpectQuatNear(q, 0, 0, 0, 1);
    q.InterpolateSquad(k0, c0, c1, k1, 1.0f);
    ExpectQuatNear(q, 0, 1, 0, 0, 2e-6f);
}

TEST(McQuat, ToMatrixInDeviceOrder)
{
    // For column vectors the quarter turn about z takes x to y, the first column (0, 1, 0). The
    // last row shows that ToMatrix does not normalise: 1 - 2 * 2^2 = -7.
    struct Case {
        McQuat q;
        float rows[3][3]; // expected _11.._33, by Rodrigues' formula for column vectors
    } cases[] = {
        {{0, 0, 0, 1}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
        {{0, 0, 0, -1}, {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
        {{0, 0, kRootHalf, kRootHalf}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}}, // quarter turn about z
        {{kRootHalf, 0, 0, kRootHalf}, {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}}, // quarter turn about x
        {{0, kRootHalf, 0, kRootHalf}, {{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}}, // quarter turn about y
        {{0.5f, 0.5f, 0.5f, 0.5f}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}},      // third turn about (1,1,1)
        {{2, 0, 0, 0}, {{1, 0, 0}, {0, -7, 0}, {0, 0, -7}}},                // not normalised
    };
    for (const Case& c : cases) {
        McFastMatrix m;
        c.q.ToMatrix(m);
        for (int r = 0; r < 3; ++r) {
            for (int col = 0; col < 3; ++col)
                EXPECT_NEAR(m.m[r][col], c.rows[r][col], 1e-6f) << r << "," << col;
            EXPECT_EQ(m.m[r][3], 0.0f);
            EXPECT_EQ(m.m[3][r], 0.0f);
        }
        EXPECT_EQ(m._44, 1.0f);
    }
}

} // namespace
