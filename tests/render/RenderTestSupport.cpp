/*
 * Builds, multiplies and compares matrices and vectors for the render tests with plain loops, so
 * that an expected product does not rest on the matrix class's own multiplication. Tolerances are
 * absolute and apply to each element.
 */
#include "RenderTestSupport.h"

McMatrix MakeMatrix(std::initializer_list<std::initializer_list<float>> rows)
{
    // Rows or values left out keep those of the identity; there is room for four rows of four.
    McMatrix m = kIdentityMatrix;
    int r = 0;
    for (const auto& row : rows) {
        int c = 0;
        for (float value : row)
            m[r][c++] = value;
        ++r;
    }
    return m;
}

McMatrix Multiply(const McMatrix& a, const McMatrix& b)
{
    McMatrix out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            // Summing in double leaves one rounding to float per element.
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += double(a[r][k]) * double(b[k][c]);
            out[r][c] = float(sum);
        }
    return out;
}

McMatrix Translation(float x, float y, float z)
{
    // Row vectors take their move from the last row.
    return MakeMatrix({{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {x, y, z, 1}});
}

void ExpectMatrixNear(const McMatrix& actual, const McMatrix& expected, float tolerance)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(actual[r][c], expected[r][c], tolerance) << "element " << r << "," << c;
}

void ExpectVectorNear(const McVector& actual, float x, float y, float z, float tolerance)
{
    EXPECT_NEAR(actual.mX, x, tolerance);
    EXPECT_NEAR(actual.mY, y, tolerance);
    EXPECT_NEAR(actual.mZ, z, tolerance);
}

void ExpectPointNear(const McPoint3d& actual, float x, float y, float z, float tolerance)
{
    EXPECT_NEAR(actual.mX, x, tolerance);
    EXPECT_NEAR(actual.mY, y, tolerance);
    EXPECT_NEAR(actual.mZ, z, tolerance);
}
