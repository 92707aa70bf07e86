/*
 * Checks which Direct3D states, calls and draws the renderer produces, against a test device that
 * logs them. The render mode tests push a mode word, then read the device state or take the list
 * of state writes, where R entries are render states and T entries texture stage states, each with
 * its number and new value. Taking the list also empties it, so a check covers what was written
 * since the last one. The device keeps its state through a test, so the order of pushes matters.
 */
#include <gtest/gtest.h>

#include <bit>

#include "DeviceTestSupport.h"
#include "render/MfD3DColour.h"
#include "render/MfDeviceOptions.h"
#include "render/MfDxStates.h"
#include "render/MfRenderer.h"

namespace {

using Writes = std::vector<std::string>;

struct RenderModeTest : DeviceTest {
    McRenderer renderer;
    DWORD Render(D3DRENDERSTATETYPE state)
    {
        DWORD value = 0;
        mDevice->GetRenderState(state, &value);
        return value;
    }
};

TEST_F(RenderModeTest, AlphaBlendStatesChangeOnlyWhenTheirBitChanges)
{
    MrPushRenderMode(kRenderModeAlphaBlend | kRenderModeLighting);
    // Blending and the alpha test on with reference 0, depth writes off; no culling bit.
    EXPECT_EQ(TakeStateWrites(), (Writes{"R27=1", "R19=5", "R20=6", "R15=1", "R14=0", "R22=1"}));
    MrPushRenderMode(kRenderModeAlphaBlend | kRenderModeLighting);
    EXPECT_EQ(TakeStateWrites(), Writes{});

    // Another caller changes the blend state behind the renderer's back: an unchanged bit
    // sets nothing, whatever the device holds.
    mDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    // Discards the direct write above, so the next check sees the renderer's writes alone.
    TakeStateWrites();
    MrPushRenderMode(kRenderModeAlphaBlend | kRenderModeLighting);
    EXPECT_EQ(TakeStateWrites(), Writes{});

    MrPushRenderMode(0);
    // R27=0 is absent because the direct write has already left blending off. The alpha reference
    // goes from 0 to 1 as the alpha test goes off, depth writes return and lighting stops.
    EXPECT_EQ(TakeStateWrites(), (Writes{"R24=1", "R15=0", "R14=1", "R137=0"}));
    EXPECT_EQ(gLastRenderMode, 0u);
}

TEST_F(RenderModeTest, SecondStageModulatesTwiceOnlyWithItsBit)
{
    MrPushRenderMode(kRenderModeModulate2x | kRenderModeLighting);
    // The colour operation of stage 1 becomes D3DTOP_MODULATE2X (5) and, once the bit is gone,
    // D3DTOP_DISABLE (1). R22=1 is culling off, as neither cull bit is set.
    EXPECT_EQ(TakeStateWrites(), (Writes{"T1.1=5", "R22=1"}));
    MrPushRenderMode(kRenderModeLighting);
    EXPECT_EQ(TakeStateWrites(), (Writes{"T1.1=1"}));
}

TEST_F(RenderModeTest, DepthFollowsTheWBufferRule)
{
    struct Case {
        MtULong mode;
        bool canUseW;
        DWORD before, after;
    };
    // With W allowed, the W bit beats the no-depth bit, and a word with neither leaves the
    // device's setting alone. Without W, each row ends at D3DZB_TRUE, even the one that asks for
    // no depth.
    const Case cases[] = {
        {kRenderModeWBuffer, true, D3DZB_TRUE, D3DZB_USEW},
        {kRenderModeNoZ, true, D3DZB_TRUE, D3DZB_FALSE},
        {kRenderModeWBuffer | kRenderModeNoZ, true, D3DZB_TRUE, D3DZB_USEW},
        {0, true, D3DZB_USEW, D3DZB_USEW},
        {0, true, D3DZB_FALSE, D3DZB_FALSE},
        {kRenderModeNoZ, false, D3DZB_FALSE, D3DZB_TRUE},
        {kRenderModeWBuffer, false, D3DZB_USEW, D3DZB_TRUE},
        {0, false, D3DZB_FALSE, D3DZB_TRUE},
    };
    for (const Case& c : cases) {
        McDeviceOptions::sCanUseW = c.canUseW;
        mDevice->SetRenderState(D3DRS_ZENABLE, c.before);
        MrPushRenderMode(c.mode);
        EXPECT_EQ(Render(D3DRS_ZENABLE), c.after) << std::hex << c.mode << " " << c.canUseW;
    }
}

TEST_F(RenderModeTest, FillAndCullBitsHaveTheirPrecedence)
{
    struct Case {
        MtULong mode;
        DWORD fill, cull, lighting;
    };
    // The rows run in order on one device. Wireframe beats solid, and clockwise beats
    // counter-clockwise culling; the last row expects wireframe only because the row before left
    // it there.
    const Case cases[] = {
        {kRenderModeWireframe | kRenderModeSolid, D3DFILL_WIREFRAME, D3DCULL_NONE, FALSE},
        {kRenderModeSolid | kRenderModeCullCW | kRenderModeCullCCW, D3DFILL_SOLID, D3DCULL_CW, FALSE},
        {kRenderModeCullCCW | kRenderModeLighting, D3DFILL_SOLID, D3DCULL_CCW, TRUE},
        {kRenderModeWireframe, D3DFILL_WIREFRAME, D3DCULL_NONE, FALSE},
        // Neither fill bit leaves the fill mode as it was.
        {kRenderModeLighting, D3DFILL_WIREFRAME, D3DCULL_NONE, TRUE},
    };
    for (const Case& c : cases) {
        MrPushRenderMode(c.mode);
        EXPECT_EQ(Render(D3DRS_FILLMODE), c.fill) << std::hex << c.mode;
        EXPECT_EQ(Render(D3DRS_CULLMODE), c.cull) << std::hex << c.mode;
        EXPECT_EQ(Render(D3DRS_LIGHTING), c.lighting) << std::hex << c.mode;
    }
}

TEST_F(RenderModeTest, FogFollowsTheDevicesOwnSwitch)
{
    McDeviceOptions::sFogColour = 0xFF808080;
    MrPushRenderMode(kRenderModeFog);
    EXPECT_EQ(Render(D3DRS_FOGENABLE), DWORD(TRUE));
    EXPECT_EQ(Render(D3DRS_FOGTABLEMODE), DWORD(D3DFOG_LINEAR));
    EXPECT_EQ(Render(D3DRS_FOGVERTEXMODE), DWORD(D3DFOG_NONE));
    EXPECT_EQ(Render(D3DRS_FOGCOLOR), 0xFF808080u);

    // Fog switched off directly on the device: the next word with fog switches it on again.
    mDevice->SetRenderState(D3DRS_FOGENABLE, FALSE);
    McDeviceOptions::sFog = false;
    // The word equals the one before, yet fog is written again: unlike the blend states, it is not
    // decided by comparing the two words alone.
    MrPushRenderMode(kRenderModeFog);
    EXPECT_EQ(Render(D3DRS_FOGENABLE), DWORD(TRUE));

    MrPushRenderMode(0);
    EXPECT_EQ(Render(D3DRS_FOGENABLE), DWORD(FALSE));

    // A device that cannot fog: the fog bit still turns a lit fog off.
    McDeviceOptions::sFogTableCaps = McDeviceOptions::sFogVertexCaps = false;
    mDevice->SetRenderState(D3DRS_FOGENABLE, TRUE);
    MrPushRenderMode(kRenderModeFog);
    EXPECT_EQ(Render(D3DRS_FOGENABLE), DWORD(FALSE));
}

TEST_F(RenderModeTest, StartAppliesTheRenderersWordAndSetRenderModeOnlyWhenAsked)
{
    // With false the word is only stored, for Start to apply.
    renderer.SetRenderMode(kRenderModeCullCW, false);
    EXPECT_EQ(TakeStateWrites(), Writes{});
    renderer.Start();
    // Lighting goes off because the word lacks its bit; 2 is D3DCULL_CW. The later change to 3,
    // D3DCULL_CCW, writes nothing else.
    EXPECT_EQ(TakeStateWrites(), (Writes{"R137=0", "R22=2"}));
    renderer.SetRenderMode(kRenderModeCullCCW, true);
    EXPECT_EQ(TakeStateWrites(), (Writes{"R22=3"}));
}

TEST_F(RenderModeTest, LightSlotsGoRoundAndFinishSwitchesAllEightOff)
{
    std::vector<MtULong> ids;
    for (int i = 0; i < 9; ++i)
        ids.push_back(renderer.GetLightID());
    EXPECT_EQ(ids, (std::vector<MtULong>{0, 1, 2, 3, 4, 5, 6, 7, 0}));
    for (DWORD i = 0; i < 8; ++i)
        mDevice->LightEnable(i, TRUE);
    // The loop above has logged eight LightEnable calls of its own, so Finish is measured by the
    // difference.
    const auto before = Count(MeDeviceCall::kLightEnable);
    renderer.Finish();
    EXPECT_EQ(Count(MeDeviceCall::kLightEnable) - before, 8u);
    for (DWORD i = 0; i < 8; ++i)
        EXPECT_FALSE(mDevice->State().mLightEnabled[i]);
    // Nine requests left 1 as the next slot, so 0 shows that Finish restarts the count.
    EXPECT_EQ(renderer.GetLightID(), 0u);
}

TEST_F(RenderModeTest, ViewportClearAndTransforms)
{
    renderer.PlatformViewSet(McBoundingRect({100.7f, 50.2f}, {740.9f, 530.5f}));
    const D3DVIEWPORT8& v = mDevice->State().mViewport;
    // Fractions are dropped, not rounded: 100.7 gives 100. The width is 640 from 740.9 - 100.7 =
    // 640.2 and equally from 740 - 100.
    EXPECT_EQ(v.X, 100u);
    EXPECT_EQ(v.Y, 50u);
    EXPECT_EQ(v.Width, 640u);
    EXPECT_EQ(v.Height, 480u);
    EXPECT_EQ(v.MinZ, 0.0f);
    EXPECT_EQ(v.MaxZ, 1.0f);

    renderer.ClearRect(McBoundingRect({10, 10}, {20, 20}), {1.0f, 0.5f, 0.25f, 1.0f});
    McDeviceOptions::sStencilCaps = true;
    renderer.ClearRect(McBoundingRect({10, 10}, {20, 20}), {1.0f, 0.5f, 0.25f, 1.0f});
    std::vector<MtDeviceCall> clears;
    for (const MtDeviceCall& c : mDevice->Calls())
        if (c.mCall == MeDeviceCall::kClear)
            clears.push_back(c);
    ASSERT_EQ(clears.size(), 2u);
    EXPECT_EQ(clears[0].mArgs[0], 1u);
    EXPECT_EQ(clears[0].mArgs[1], DWORD(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER));
    // 0.5 * 255 = 127.5 truncates to 7F, and 0.25 * 255 = 63.75 to 3F.
    EXPECT_EQ(clears[0].mArgs[2], 0xFFFF7F3Fu);
    EXPECT_EQ(clears[0].mArgs[3], std::bit_cast<DWORD>(1.0f));
    EXPECT_EQ(clears[1].mArgs[1], DWORD(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL));

    McMatrix view = kIdentityMatrix;
    view.elements[3][0] = 5.0f;
    renderer.SetViewTransform(view);
    // Row 3, column 0 of the engine's matrix lands in _41, so both sides share one layout and
    // nothing is transposed.
    EXPECT_EQ(mDevice->State().mView._41, 5.0f);
    EXPECT_EQ(renderer.mCurViewMatrix.elements[3][0], 5.0f);
    view.elements[2][3] = -1.0f;
    renderer.SetProjectionTransform(view);
    EXPECT_EQ(mDevice->State().mProjection._34, -1.0f);
    const auto transforms = Count(MeDeviceCall::kSetTransform);
    renderer.PushModelTransform(view);
    renderer.PopModelTransform();
    EXPECT_EQ(Count(MeDeviceCall::kSetTransform), transforms);
}

TEST_F(RenderModeTest, DebugDrawsUseTheVertexColourAndPutTheStagesBack)
{
    McPoint3d points[300];
    for (int i = 0; i < 300; ++i)
        points[i] = {float(i), 0.0f, 0.0f};
    renderer.DrawLines(points, 5, {0.0f, 1.0f, 0.0f, 1.0f}, 0.0f);
    // Five points make two lines; the fifth has no partner and is dropped.
    EXPECT_EQ(mDevice->DrawnPrimitives(), 2u);
    // Colour from the vertices, then the stage put back as it was.
    EXPECT_EQ(TakeStateWrites(), (Writes{"T0.1=2", "T0.2=0", "T0.1=4", "T0.2=2"}));
    EXPECT_EQ(mDevice->State().mMaterial.Emissive.g, 1.0f);
    EXPECT_EQ(mDevice->State().mMaterial.Diffuse.g, 0.0f);
    EXPECT_EQ(mDevice->State().mVertexShader, DWORD(D3DFVF_XYZ | D3DFVF_DIFFUSE));
    EXPECT_EQ(mDevice->State().mStream, nullptr);

    // The false argument draws outlines: R8, the fill mode, goes to 2 (wireframe) and afterwards
    // back to 3 (solid).
    renderer.DrawTriangles(points, 300, {1, 1, 1, 1}, 0.0f, false);
    // The count runs on: 2 lines plus 300 / 3 = 100 triangles.
    EXPECT_EQ(mDevice->DrawnPrimitives(), 102u);
    EXPECT_EQ(TakeStateWrites(), (Writes{"T0.1=2", "T0.2=0", "R8=2", "T0.1=4", "T0.2=2", "R8=3"}));

    renderer.DrawLine(&points[0], &points[1], {1, 1, 1, 1}, 0.0f);
    EXPECT_EQ(mDevice->DrawnPrimitives(), 103u);
    // Too few points draw nothing and leave the states as they were.
    renderer.DrawLines(points, 1, {1, 1, 1, 1}, 0.0f);
    renderer.DrawTriangles(points, 2, {1, 1, 1, 1}, 0.0f, true);
    EXPECT_EQ(mDevice->DrawnPrimitives(), 103u);
    EXPECT_EQ(mDevice->State().mStage[0][D3DTSS_COLOROP], DWORD(D3DTOP_MODULATE));
}

TEST(D3DColourTest, ChannelsTruncateAndWrap)
{
    EXPECT_EQ(MrD3DColour({1, 1, 1, 1}), 0xFFFFFFFFu);
    EXPECT_EQ(MrD3DColour({0.5f, 0.5f, 0.5f, 1}), 0xFF7F7F7Fu);
    // 0.999 * 255 = 254.7 gives FE. 1.5 * 255 = 382.5 truncates to hexadecimal 17E, of which only
    // the low byte 7E is kept, so the excess does not spill into green.
    EXPECT_EQ(MrD3DColour({0.999f, 0, 1.5f, 1}), 0xFFFE007Eu);
}

} // namespace
