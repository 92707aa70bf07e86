// The fast matrix's axis rotations: each turns the matrix after what it already does, every row
// (translation included) gaining the turned columns as single-precision sums.
#include "render/MfFastMatrix.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

McFastMatrix Distinct()
{
    McFastMatrix m;
    for (int i = 0; i < 16; ++i)
        m.m[i / 4][i % 4] = float(i + 1) * 0.37f - 2.0f;
    return m;
}

TEST(FastMatrix, AxisRotationsTurnEveryRowAfterTheMatrix)
{
    struct Case {
        int axis;          // 0 x, 1 y, 2 z
        int first, second; // the two columns that turn
        float sign;        // +1: (first, second) = (f c - s s', f s + s c); y turns the other way
    };
    const Case cases[] = {{0, 1, 2, 1.0f}, {1, 0, 2, -1.0f}, {2, 0, 1, 1.0f}};
    for (const Case& c : cases)
        for (float angle : {0.0f, 0.7f, -2.5f, 1.5707964f}) {
            const McFastMatrix before = Distinct();
            McFastMatrix m = before;
            if (c.axis == 0)
                m.RotateX(angle);
            else if (c.axis == 1)
                m.RotateY(angle);
            else
                m.RotateZ(angle);
            const float cs = float(std::cos(double(angle)));
            const float sn = c.sign * float(std::sin(double(angle)));
            for (int r = 0; r < 4; ++r) {
                const float f = before.m[r][c.first], s = before.m[r][c.second];
                for (int col = 0; col < 4; ++col) {
                    float expected = before.m[r][col];
                    if (col == c.first)
                        expected = f * cs + s * -sn;
                    if (col == c.second)
                        expected = f * sn + s * cs;
                    EXPECT_EQ(m.m[r][col], expected) << c.axis << " " << angle << " " << r << col;
                }
            }
        }
}

TEST(FastMatrix, TurnsCarryTheTranslation)
{
    McFastMatrix m;
    D3DUtil_SetIdentityMatrix(m.mMatrix);
    m._41 = 3.0f;
    m.RotateY(1.5707964f);
    EXPECT_NEAR(m._41, 0.0f, 1e-6);
    EXPECT_FLOAT_EQ(m._43, -3.0f);
    McFastMatrix z;
    D3DUtil_SetIdentityMatrix(z.mMatrix);
    z.RotateZ(1.5707964f);
    EXPECT_FLOAT_EQ(z._12, 1.0f);
    EXPECT_FLOAT_EQ(z._21, -1.0f);
}

} // namespace
