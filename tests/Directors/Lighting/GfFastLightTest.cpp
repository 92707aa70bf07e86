/*
 * Checks how a light's set-up calls fill the device light it carries: range and attenuation, cone
 * angles, position and direction, and colours. One light goes through the point, spot and ambient
 * set-ups in turn, so each step starts from what the one before it left, and their order matters.
 */
#include <gtest/gtest.h>

#include <array>

#include "Directors/Lighting/GfFastLight.h"

namespace {

using Colour = std::array<float, 4>;

// Every colour here is exact in floats: halves, and doublings of the same float.
Colour Rgba(const D3DCOLORVALUE& c)
{
    return {c.r, c.g, c.b, c.a};
}

TEST(GameLightTest, GameLightRangeRuleAndSetUps)
{
    GcFastLight light;
    EXPECT_TRUE(light.IsActive());
    light.SetPointLight(McFastColor(1.0f, 0.5f, 0.0f, 1.0f), {1, 2, 3}, 100.0f);
    EXPECT_EQ(light.mLight.Attenuation0, 0.0f);
    EXPECT_FLOAT_EQ(light.mLight.Attenuation1, 0.06666666f);
    EXPECT_EQ(light.GetFarAttenEnd(), 100.0f);
    // A range of zero or less means no falloff: constant attenuation 1, linear 0 and a range of
    // 10000.
    for (float range : {0.0f, -5.0f}) {
        light.SetPointLight(McFastColor(), {}, range);
        EXPECT_EQ(light.mLight.Attenuation0, 1.0f);
        EXPECT_EQ(light.mLight.Attenuation1, 0.0f);
        EXPECT_EQ(light.mLight.Range, 10000.0f);
    }

    // The angles go in as degrees and are kept in radians, 30 becoming 0.5235988.
    light.SetSpotLight(McFastColor(), {1, 2, 3}, {0, 0, 2}, 30.0f, 45.0f, 10.0f, true);
    EXPECT_FLOAT_EQ(light.mLight.Theta, 0.5235988f);
    EXPECT_FLOAT_EQ(light.mLight.Phi, 0.7853982f);
    EXPECT_EQ(light.mLight.Range, 30.0f);
    EXPECT_EQ(light.mLight.Falloff, 1.0f);
    EXPECT_EQ(light.GetDir().z, 2.0f); // not normalised by the set-up
    // A position alone leaves this spot light where it is. Given with a direction, both are taken
    // and the direction is normalised, {0, 3, 0} becoming y = 1.
    light.SetPosDir({9, 9, 9});
    EXPECT_EQ(light.GetPos().x, 1.0f);
    light.SetPosDir({4, 5, 6}, {0, 3, 0});
    EXPECT_EQ(light.GetPos().x, 4.0f);
    EXPECT_EQ(light.GetDir().y, 1.0f);
    EXPECT_EQ(light.GetType(), kFastLightSpot);
    EXPECT_EQ(light.GetFarAttenEnd(), -1.0f);

    light.SetColor(McFastColor(1.0f, 0.5f, 0.0f, 1.0f));
    light.SetIntensity(0.5f);
    EXPECT_EQ(Rgba(light.mLight.Diffuse), (Colour{0.5f, 0.25f, 0.0f, 0.5f}));
    light.SetColor(McFastColor(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(Rgba(light.mLight.Specular), (Colour{1.0f, 0.5f, 0.0f, 1.0f}));

    light.SetAmbientLight(McFastColor(0.2f, 0.2f, 0.2f, 1.0f));
    EXPECT_EQ(Rgba(light.mLight.Diffuse), (Colour{0, 0, 0, 0}));
    EXPECT_EQ(Rgba(light.mLight.Ambient), (Colour{0.2f, 0.2f, 0.2f, 1.0f}));
    EXPECT_EQ(light.mLight.Range, 10000.0f);
    // Diffuse was just zero, so the result, 2 times 0.2, shows that intensity scales the light's
    // own colour and not the last diffuse value. Alpha is scaled too, without a clamp.
    light.SetIntensity(2.0f);
    EXPECT_EQ(Rgba(light.mLight.Diffuse), (Colour{0.4f, 0.4f, 0.4f, 2.0f}));
}

} // namespace
