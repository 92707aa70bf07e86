// The texture factor that carries a transparency, shared by the materials, the models and the
// flat pictures: 255 x transparency truncated toward zero, its low byte in the alpha bits.
#include "render/MfDrawableMaterial.h"

#include <gtest/gtest.h>

namespace {

TEST(AlphaFactorTest, TruncatesTowardZeroAndKeepsTheLowByte)
{
    const struct {
        float transparency;
        MtULong factor;
    } cases[] = {
        {0.0f, 0x00000000u},  {1.0f, 0xFF000000u}, {0.5f, 0x7F000000u},   {0.999f, 0xFE000000u},
        {-0.5f, 0x81000000u}, {2.0f, 0xFE000000u}, {1.0e6f, 0xC0000000u}, {-1.0e-9f, 0x00000000u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MrAlphaFactor(c.transparency), c.factor) << c.transparency;
}

} // namespace
