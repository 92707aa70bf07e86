/*
 * Checks colour conversion and the light wrapper by setting values and reading the stored Direct3D
 * fields. One light passes through the unknown, directional and point types in turn, because the
 * type decides how a vector and an attenuation range are stored.
 */
#include <gtest/gtest.h>

#include "base/MfTypes.h"
#include "render/MfFastLight.h"

namespace {

void ExpectColour(const D3DCOLORVALUE& c, float r, float g, float b, float a)
{
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.g, g);
    EXPECT_FLOAT_EQ(c.b, b);
    EXPECT_FLOAT_EQ(c.a, a);
}

TEST(FastColorTest, BytesScaleByTheNearestFloatToOneOver255)
{
    ExpectColour(McFastColor().mColor, 1, 1, 1, 1);
    const McFastColor bytes(MtUInt8(255), MtUInt8(0), MtUInt8(128), MtUInt8(255));
    EXPECT_EQ(bytes.mColor.r, 1.0f);
    EXPECT_EQ(bytes.mColor.b, 0.50196081f);
    ExpectColour(McFastColor(0u).mColor, 0, 0, 0, 0);
}

TEST(FastLightTest, EngineLightKnowsPointAndDirectionalOnly)
{
    McFastLight light;
    EXPECT_EQ(light.GetType(), kFastLightUnknown);
    light.SetType(kFastLightSpot);
    EXPECT_EQ(light.GetType(), kFastLightUnknown);
    light.SetType(kFastLightDirectional);
    EXPECT_EQ(light.mLight.Type, D3DLIGHT_DIRECTIONAL);
    light.SetPosDir({0, 3, 4});
    // A directional light stores a unit vector: (0, 3, 4) has length 5, giving 0.6 and 0.8. A
    // point light keeps its vector as given.
    EXPECT_FLOAT_EQ(light.GetPosDir().y, 0.6f);
    EXPECT_FLOAT_EQ(light.GetPosDir().z, 0.8f);
    light.SetFarAttenuation(1, 50);
    EXPECT_EQ(light.mLight.Range, 0.0f);

    light.SetType(kFastLightPoint);
    light.SetPosDir({1, 2, 3});
    EXPECT_EQ(light.GetPosDir().z, 3.0f);
    light.SetColor(McFastColor(1.0f, 0.5f, 0.0f, 1.0f), 2.0f);
    // The intensity scales alpha too: (1, 0.5, 0, 1) times 2.
    ExpectColour(light.mLight.Diffuse, 2, 1, 0, 2);
    ExpectColour(light.mLight.Specular, 2, 1, 0, 2);
    light.SetFarAttenuation(1, 50);
    EXPECT_EQ(light.mLight.Attenuation0, 1.0f);
    EXPECT_EQ(light.mLight.Range, 50.0f);
    // The getters answer -1 even though an end of 50 was just set.
    EXPECT_EQ(light.GetFarAttenEnd(), -1.0f);
    EXPECT_EQ(light.GetNearAttenStart(), -1.0f);
}

} // namespace
