/*
 * Pins down the matrix conventions that callers depend on, comparing results with values worked
 * out by hand or computed beforehand. Points are row vectors multiplied from the left, with the
 * translation in row 3, so in a product the left factor applies first. The helpers build an
 * identity, transform a copy of a point and compare element by element. From there the tests go
 * through rotation, appending, concatenation and inversion to the transforms of points, vectors
 * and arrays, including calls whose input and output are the same object.
 */
#include "foundation/MfMatrix.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

constexpr float kTol = 0.00001f;
constexpr float kHalfPi = std::numbers::pi_v<float> / 2;

// A tolerance of 0 demands equal values, which suits cases whose arithmetic is exact in float,
// such as small integers and halves.
void ExpectMatrix(const McMatrix& m, const McMatrix& expected, float tolerance = kTol)
{
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(m[r][c], expected[r][c], tolerance) << "element (" << r << ", " << c << ")";
        }
    }
}

void ExpectPoint(const McPoint3d& p, float x, float y, float z, float tolerance = kTol)
{
    EXPECT_NEAR(p.mX, x, tolerance);
    EXPECT_NEAR(p.mY, y, tolerance);
    EXPECT_NEAR(p.mZ, z, tolerance);
}

// Works on its own copy of the point, so callers can pass braced values or constants and still
// compare with the original afterwards.
McPoint3d Transformed(McPoint3d p, const McMatrix& m)
{
    return MrPointXMatrix(p, m);
}

McMatrix Identity()
{
    McMatrix m;
    return m.MakeIdentity();
}

// Reference values computed once with python3 (exact fractions or double precision).
const McMatrix kA{2, 0, 1, 0, 1, 3, 0, 0, 0, 1, 4, 0, 5, -2, 1, 1};
const McMatrix kB{0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 2, 0, 3, 0, -1, 1};
// Row 0 of kA is {2, 0, 1, 0}, so row 0 here is twice row 0 of kB plus its row 2: {0, 2, 2, 0}.
const McMatrix kAB{0, 2, 2, 0, -3, 1, 0, 0, -1, 0, 8, 0, 5, 5, 1, 1};
// Row 0 of kB picks out row 1 of kA, giving {1, 3, 0, 0}. It differs from kAB, so a swapped order
// cannot pass.
const McMatrix kBA{1, 3, 0, 0, -2, 0, -1, 0, 0, 2, 8, 0, 11, -3, 0, 1};

} // namespace

TEST(Matrix, ElementsAreRowMajor)
{
    const McMatrix m{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(m[r][c], float(r * 4 + c));
            EXPECT_EQ(m.elements[r].elements[c], float(r * 4 + c));
        }
    }
    // Rules out padding: the matrix is exactly 16 packed floats.
    static_assert(sizeof(McMatrix) == 16 * sizeof(float));
}

TEST(Matrix, RotationConventions)
{
    // A positive angle about X turns +Y towards +Z, about Y +Z towards +X, about Z +X towards +Y.
    McMatrix m;
    // The same m serves all three calls, so MakeRotation has to replace the old contents and not
    // append to them.
    ExpectPoint(Transformed({0, 1, 0}, m.MakeRotation(McPoint3d{kHalfPi, 0, 0})), 0, 0, 1);
    ExpectPoint(Transformed({0, 0, 1}, m.MakeRotation(McPoint3d{0, kHalfPi, 0})), 1, 0, 0);
    ExpectPoint(Transformed({1, 0, 0}, m.MakeRotation(McPoint3d{0, 0, kHalfPi})), 0, 1, 0);
    ExpectPoint(Transformed({0, 1, 0}, Identity().RotateX(kHalfPi)), 0, 0, 1);
    ExpectPoint(Transformed({1, 0, 0}, Identity().RotateZ(kHalfPi)), 0, 1, 0);
}

TEST(Matrix, MakeRotationFromAnglesIsRxThenRyThenRz)
{
    McMatrix m;
    m.MakeRotation(McPoint3d{0.3f, -1.1f, 2.0f});
    // Row 0 is where +X ends up. The X turn leaves it alone, the Y turn by -1.1 gives about
    // (0.4536, 0, 0.8912), and the Z turn by 2 spreads 0.4536 into -0.1888 and 0.4125.
    const McMatrix expected{-0.1887626f, 0.4124538f,  0.8912074f, 0, //
                            -0.7590845f, -0.6370417f, 0.1340468f, 0, //
                            0.6230244f,  -0.6511987f, 0.4333369f, 0, //
                            0,           0,           0,          1};
    ExpectMatrix(m, expected);

    // RotateX and RotateZ agree with the angle form for single axes.
    McMatrix single;
    ExpectMatrix(Identity().RotateX(0.7f), single.MakeRotation(McPoint3d{0.7f, 0, 0}));
    ExpectMatrix(Identity().RotateZ(-2.5f), single.MakeRotation(McPoint3d{0, 0, -2.5f}));
}

TEST(Matrix, AppendedTransformsApplyAfterTheExistingOne)
{
    McMatrix t = Identity();
    t.Translate(1, 2, 3);
    ExpectMatrix(t, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}, 0);

    McMatrix st = Identity();
    st.Scale({2, 3, 4}).Translate(McPoint3d{1, 1, 1});
    // Scaling first gives (2, 3, 4), and the move then adds 1 to each coordinate.
    ExpectPoint(Transformed({1, 1, 1}, st), 3, 4, 5);

    McMatrix ts = Identity();
    ts.Translate(1, 1, 1).Scale({2, 3, 4});
    // Here the move comes first: (2, 2, 2) is then scaled to (4, 6, 8).
    ExpectPoint(Transformed({1, 1, 1}, ts), 4, 6, 8);

    // Rotation after a translation turns the translated point about the parent's origin.
    McMatrix tr = Identity();
    tr.Translate(1, 0, 0).RotateZ(kHalfPi);
    ExpectPoint(Transformed({0, 0, 0}, tr), 0, 1, 0);
    McMatrix trx = Identity();
    trx.Translate(0, 1, 0).RotateX(kHalfPi);
    ExpectPoint(Transformed({0, 0, 0}, trx), 0, 0, 1);

    // Translate works on projective rows through their column 3.
    McMatrix p{1, 0, 0, 2, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    // Row 0 has 2 in column 3, so twice the offset is added to it: 1 + 2 * 1 = 3, 0 + 2 * 2 = 4
    // and 0 + 2 * 3 = 6.
    p.Translate(1, 2, 3);
    EXPECT_EQ(p[0][0], 3.0f);
    EXPECT_EQ(p[0][1], 4.0f);
    EXPECT_EQ(p[0][2], 6.0f);
}

TEST(Matrix, ConcatenationOrder)
{
    McMatrix m = kA;
    // PostConcat puts its argument on the right, m . kB, and PreConcat on the left, kB . m. Both
    // change m itself, hence the reset between them.
    ExpectMatrix(m.PostConcat(kB), kAB, 0);
    m = kA;
    ExpectMatrix(m.PreConcat(kB), kBA, 0);

    m = Identity();
    ExpectMatrix(m.PreConcat(kB), kB, 0);
    m = Identity();
    ExpectMatrix(m.PostConcat(kB), kB, 0);

    // world = local . parent: the local transform applies first.
    McMatrix local = Identity();
    local.Scale({2, 2, 2});
    McMatrix parent = Identity();
    parent.Translate(10, 0, 0);
    McMatrix world = parent;
    world.PreConcat(local);
    // The point is doubled to 2 and then moved by 10. The opposite order would give (1 + 10) * 2 =
    // 22.
    ExpectPoint(Transformed({1, 0, 0}, world), 12, 0, 0);
}

TEST(Matrix, ConcatenationWithItself)
{
    McMatrix m = kA;
    // The argument is the matrix being written, so no old element may be overwritten while the
    // product still needs it. Row 0 comes to 2 * {2, 0, 1, 0} + {0, 1, 4, 0} = {4, 1, 6, 0}.
    m.PostConcat(m);
    const McMatrix aa{4, 1, 6, 0, 5, 9, 1, 0, 1, 7, 16, 0, 13, -7, 10, 1};
    ExpectMatrix(m, aa, 0);
    m = kA;
    ExpectMatrix(m.PreConcat(m), aa, 0);
}

TEST(Matrix, InverseCases)
{
    struct Case {
        const char* name;
        McMatrix in;
        McMatrix expected;
        float tolerance;
    };
    // The permutation has 0 at (0,0), so a pivot must be looked for off the diagonal. The affine
    // case has determinant 25, hence the fractions. The general one fills column 3 as well and
    // gets a wider tolerance for rounding.
    const Case cases[] = {
        {"diagonal",
         {2, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1},
         {0.5f, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 1},
         kTol},
        {"permutation",
         {0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1},
         {0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1},
         kTol},
        {"affine",
         kA,
         {12.f / 25, 1.f / 25, -3.f / 25, 0, -4.f / 25, 8.f / 25, 1.f / 25, 0, 1.f / 25, -2.f / 25, 6.f / 25,
          0, -69.f / 25, 13.f / 25, 11.f / 25, 1},
         kTol},
        {"general",
         {0.5f, -1.25f, 2, 0.25f, 3, 0.75f, -0.5f, 1, -2, 1, 1.5f, -0.5f, 1, 4, -3, 2},
         {-0.24639581f, 0.50851900f, 0.10222805f, -0.19790301f, -0.30406291f, 0.37221494f, 0.46657929f,
          -0.03145478f, 0.23591088f, 0.19397117f, 0.32765400f, -0.04456094f, 1.08519004f, -0.70773263f,
          -0.49279161f, 0.59501966f},
         4 * kTol},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        McMatrix out;
        MrMatrixInvert(out, c.in);
        ExpectMatrix(out, c.expected, c.tolerance);
        McMatrix product = c.in;
        // Multiplying back to the identity checks the inverse without relying on the listed
        // values.
        ExpectMatrix(product.PostConcat(out), kIdentityMatrix, c.tolerance);
    }
}

TEST(Matrix, InverseInPlaceAndOfARigidTransform)
{
    McMatrix m = Identity();
    m.RotateX(0.4f).RotateZ(-1.3f).Translate(5, -2, 7);
    McMatrix inverse = m;
    // Source and destination are the same matrix, which the inversion has to allow.
    MrMatrixInvert(inverse, inverse);
    const McPoint3d p{1.5f, -2.5f, 3};
    ExpectPoint(Transformed(Transformed(p, m), inverse), p.mX, p.mY, p.mZ, 4 * kTol);

    McMatrix again = m;
    VC_Matrix4_Invert(again);
    // Both ways of inverting must agree exactly, not just within rounding.
    ExpectMatrix(again, inverse, 0);
}

TEST(Matrix, SingularInverseStopsWithThePartialResult)
{
    // Row 0 has no pivot at all: nothing is eliminated and the companion stays the identity.
    McMatrix zero{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    VC_Matrix4_Invert(zero);
    ExpectMatrix(zero, kIdentityMatrix, 0);

    // Rows 0 and 1 equal: step 0 scales column 0 by 1/2 and clears column 1, then row 1 is empty.
    McMatrix singular{2, 2, 0, 0, 2, 2, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    VC_Matrix4_Invert(singular);
    // Clearing column 1 subtracts twice the scaled column 0, so the companion gets 0 - 2 * 0.5 =
    // -1 at (0,1). The matrix passed in is overwritten with this unfinished companion.
    ExpectMatrix(singular, {0.5f, -1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, 0);
}

TEST(Matrix, PointTransformDividesByTheMagnitudeOfW)
{
    // (3,3) = -2 gives w = -2 for every point.
    const McMatrix negativeW{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -2};
    ExpectPoint(Transformed({1, 2, 3}, negativeW), 0.5f, 1, 1.5f);

    // A perspective column: w = z.
    const McMatrix perspective{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0};
    ExpectPoint(Transformed({4, 2, 2}, perspective), 2, 1, 1);
    // Here w is -2, but the division is by 2, so x and y keep their signs. Dividing by w itself
    // would give (-2, -1, 1).
    ExpectPoint(Transformed({4, 2, -2}, perspective), 2, 1, -1);

    McMatrix t = Identity();
    t.Translate(1, 2, 3);
    ExpectPoint(Transformed({1, 1, 1}, t), 2, 3, 4, 0);
}

TEST(Matrix, VectorTransformIgnoresTranslation)
{
    McMatrix m = Identity();
    m.RotateZ(kHalfPi).Translate(10, 20, 30);
    McVector v{1, 0, 0};
    // The vector is changed in place and returned by reference. A point at (1, 0, 0) would land on
    // (10, 21, 30), while the vector only turns.
    McVector& result = MrVectorXMatrix(v, m);
    EXPECT_EQ(&result, &v);
    EXPECT_NEAR(v.mX, 0, kTol);
    EXPECT_NEAR(v.mY, 1, kTol);
    EXPECT_NEAR(v.mZ, 0, kTol);
}

TEST(Matrix, PointArrayTransformInPlace)
{
    McMatrix m = Identity();
    m.Scale({2, 2, 2}).Translate(1, 0, 0);
    McPoint3d points[3] = {{0, 0, 0}, {1, 1, 1}, {-1, 2, 0}};
    // Reading and writing the same array must work, with each point doubled and then moved: (-1,
    // 2, 0) becomes (-2, 4, 0) and then (-1, 4, 0).
    MrPointXMatrix(3, points, points, m);
    ExpectPoint(points[0], 1, 0, 0, 0);
    ExpectPoint(points[1], 3, 2, 2, 0);
    ExpectPoint(points[2], -1, 4, 0, 0);

    McPoint3d untouched{7, 8, 9};
    // A count of 0 must leave the destination alone.
    MrPointXMatrix(0, &untouched, &untouched, m);
    ExpectPoint(untouched, 7, 8, 9, 0);

    const McPoint3d src[2] = {{1, 0, 0}, {0, 1, 0}};
    McPoint3d dst[2];
    MrPointXMatrix(2, src, dst, m);
    ExpectPoint(dst[0], 3, 0, 0, 0);
    ExpectPoint(dst[1], 1, 2, 0, 0);
}
