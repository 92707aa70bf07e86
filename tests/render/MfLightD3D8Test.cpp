/*
 * Renders lights without a node and inspects the light records, enable flags and ambient state
 * that reach the test device. Active lights of the three kinds take their slots from one sequence,
 * so the order of the Render calls decides which index a test has to read. In these tests only
 * point lights fill their slot.
 */
#include <gtest/gtest.h>

#include "DeviceTestSupport.h"
#include "foundation/MfAutoRefPtr.h"
#include "render/MfAmbientLight.h"
#include "render/MfDirectionalLight.h"
#include "render/MfRenderNode.h"
#include "render/MfRenderer.h"
#include "render/MfSpotLight.h"

namespace {

using LightTest = DeviceTest;

// The first colour arrives as the diffuse colour and the second as the specular one, each scaled
// by the intensity.
McPointLight PointLight(float intensity, float attenEnd, bool active = true)
{
    return McPointLight(intensity, {1.0f, 0.75f, 0.25f, 0.5f}, {0.5f, 0.5f, 0.5f, 1.0f}, {1, 1, 1, 1}, true,
                        active, 1.0f, attenEnd, kAttenuationLinear);
}

TEST_F(LightTest, PointLightReachesTheDeviceWithDirect3DAttenuation)
{
    const McAutoRefPtr<McPointLight> light = new McPointLight(PointLight(2.0f, 300.0f));
    EXPECT_EQ(light->Render(nullptr), -1);
    const D3DLIGHT8& d = mDevice->State().mLights[0];
    EXPECT_TRUE(mDevice->State().mLightEnabled[0]);
    EXPECT_EQ(d.Type, D3DLIGHT_POINT);
    EXPECT_EQ(d.Diffuse.r, 2.0f);
    EXPECT_EQ(d.Diffuse.g, 1.5f);
    // Alpha is sent as 0, although the colour has 0.5 and the intensity would make it 1.
    EXPECT_EQ(d.Diffuse.a, 0.0f);
    EXPECT_EQ(d.Specular.r, 1.0f);
    EXPECT_EQ(d.Specular.a, 0.0f);
    EXPECT_EQ(d.Ambient.r, 0.0f);
    EXPECT_EQ(d.Range, 300.0f);
    EXPECT_EQ(d.Attenuation0, 0.0f);
    // With no constant term, the linear term reaches 1 at distance 45 and 300 / 45, about 6.7, at
    // the end of the range.
    EXPECT_FLOAT_EQ(d.Attenuation1, 1.0f / 45.0f);
    EXPECT_EQ(light->mBounder.mRadius, 300.0f);

    const McAutoRefPtr<McPointLight> unbounded = new McPointLight(PointLight(1.0f, 0.0f));
    unbounded->Render(nullptr);
    // An attenuation end of 0 means no limit: the range becomes 10000 and the linear term 0, so it
    // adds no fading.
    EXPECT_EQ(mDevice->State().mLights[1].Range, 10000.0f);
    EXPECT_EQ(mDevice->State().mLights[1].Attenuation0, 1.0f);
    EXPECT_EQ(mDevice->State().mLights[1].Attenuation1, 0.0f);
}

TEST_F(LightTest, AllKindsShareTheSlotSequenceAndInactiveLightsTakeNone)
{
    const McAutoRefPtr<McSpotLight> spot = new McSpotLight;
    const McAutoRefPtr<McDirectionalLight> sun = new McDirectionalLight;
    const McAutoRefPtr<McPointLight> point = new McPointLight(PointLight(1.0f, 10.0f));
    const McAutoRefPtr<McPointLight> off = new McPointLight(PointLight(1.0f, 10.0f, false));
    EXPECT_EQ(spot->Render(nullptr), -1);
    EXPECT_EQ(sun->Render(nullptr), -1);
    EXPECT_EQ(off->Render(nullptr), -1);
    // The spot and directional lights have used slots 0 and 1 without a SetLight call, and the
    // inactive light used none, so the point light lands in slot 2.
    EXPECT_EQ(Count(MeDeviceCall::kSetLight), 0u);
    point->Render(nullptr);
    EXPECT_EQ(mDevice->State().mLights[2].Range, 10.0f);
    EXPECT_TRUE(mDevice->State().mLightEnabled[2]);
    EXPECT_EQ(McRenderer::GetLightID(), 3u);
    EXPECT_EQ(spot->GetDefaultForward().mZ, -1.0f);
    EXPECT_EQ(spot->mInnerAngle, 43.0f);
}

// Each kind's update clears only bit 0x2 of its node's flags, and a point light's bounds are its range.
TEST_F(LightTest, UpdateClearsTheNodeBitAndBoundsFollowTheRange)
{
    const McAutoRefPtr<McPointLight> point = new McPointLight(PointLight(1.0f, 50.0f));
    EXPECT_EQ(point->mBounder.mRadius, 50.0f);
    EXPECT_EQ(point->mBounder.mRadiusSquared, 2500.0f);
    EXPECT_EQ(point->mBounder.mOrigin.mX, 0.0f);

    const McAutoRefPtr<McLight> lights[] = {point, new McSpotLight, new McDirectionalLight};
    for (const McAutoRefPtr<McLight>& light : lights) {
        // 0x13 is 0x11 with bit 0x2 added. The second Process shows that the bit is cleared, not
        // toggled.
        const McAutoRefPtr<McRenderNode> node = new McRenderNode(light, nullptr, kNoIdentifier, 0x13);
        EXPECT_TRUE(light->Process(0.0, 0.0, node));
        EXPECT_EQ(node->mFlags, 0x11u);
        EXPECT_TRUE(light->Process(0.0, 0.0, node));
        EXPECT_EQ(node->mFlags, 0x11u);
    }
}

TEST_F(LightTest, GlobalAmbientGoesStraightToTheDevice)
{
    // Each channel is multiplied by 255, cut to a whole number and reduced to its low byte: 0.5
    // gives 127, or 0x7F. Nothing is clamped, so 1.5 gives 382, or 0x17E, and leaves 0x7E.
    const struct {
        McRGBAFloats colour;
        DWORD packed;
    } cases[] = {
        {{1, 1, 1, 1}, 0xFFFFFFFF}, {{0.5f, 0.5f, 0.5f, 1}, 0xFF7F7F7F}, {{1.5f, 0, 0, 1}, 0xFF7E0000}};
    for (const auto& c : cases) {
        MrSetGlobalAmbientLight(c.colour, 0.0f);
        EXPECT_EQ(mDevice->State().mRender[D3DRS_AMBIENT], c.packed);
    }
}

} // namespace
