// The characters' model shadows: the queue, the flattening matrix, and the two passes as the
// recording device sees them.
#include "Directors/Lighting/GfShadow.h"
#include "Area/GfGame.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/Lighting/GfFastLight.h"
#include "overlay/GfRenderNodeGroup.h"
#include "platform/d3d/MfRecordingDevice.h"
#include "render/MfDeviceOptions.h"
#include "render/MfDxStates.h"
#include "render/MfGraphicsDriver.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Where the matrix takes the point q given relative to the character.
McPoint3d Apply(const McFastMatrix& m, float qx, float qy, float qz)
{
    // A row vector times the matrix, so the fourth row is the translation. The result is also
    // relative to the character: a y of -3 is the ground below one standing at height 3.
    return {qx * m._11 + qy * m._21 + qz * m._31 + m._41, qx * m._12 + qy * m._22 + qz * m._32 + m._42,
            qx * m._13 + qy * m._23 + qz * m._33 + m._43};
}

// Gives each test a recording device, a shadow group and a character 3 above its shadow position.
// Everything but the character and the device pointer is static state, which the destructor puts
// back.
class ShadowTest : public ::testing::Test {
protected:
    ShadowTest()
    {
        D3DPRESENT_PARAMETERS parameters{};
        mDevice = new McRecordingDevice(parameters);
        McGraphicsDriver::mpDevice = mDevice;
        GcGame::sMainShadowNode = new GcRenderNodeGroup;
        // Must be set before Init, which creates no pool when stencil drawing is missing.
        McDeviceOptions::sStencilCaps = true;
        GcShadow::Init();
        mCharacter->mMoveInterpreter = new GcCharacterMoveInterpreter(McIdentifier(MrFourCC("cnt6")), 0);
        mCharacter->mMoveInterpreter->mPosition = McPoint3d(5, 3, 1);
        mCharacter->mShadowPos = McPoint3d(5, 0, 1);
    }
    ~ShadowTest() override
    {
        // Runs first, while the device and the shadow group are still in place. The device is
        // released last, after the static pointer to it is cleared.
        GcShadow::Exit();
        McDeviceOptions::sStencilCaps = false;
        GcShadow::sCapable = false;
        GcGame::sMainShadowNode = nullptr;
        McGraphicsDriver::mpDevice = nullptr;
        mDevice->Release();
    }

    McRecordingDevice* mDevice;
    McAutoRefPtr<GcCharacter> mCharacter = new GcCharacter;
};

TEST_F(ShadowTest, SixteenShadowsAFrameFlattenedAlongTheLight)
{
    ASSERT_TRUE(GcShadow::IsCapable());
    EXPECT_EQ(GcGame::sMainShadowNode->size(), 1u) << "the shadow node hangs in the shadow group";
    for (int i = 0; i < 17; ++i)
        GcShadow::AddShadow(mCharacter);
    // The seventeenth call is dropped: the pool has 16 places and index 15 is the last.
    EXPECT_EQ(GcShadow::sCount, 16u);
    EXPECT_EQ(GcShadow::spPool[15].mpCharacter, mCharacter);

    // The default light: a point at the character's height lands on the ground 3 below, pushed
    // 0.6 along x and z; one unit up falls four units along the light.
    const McFastMatrix& m = GcShadow::spPool[0].mMatrix;
    const McPoint3d at = Apply(m, 0, 0, 0), up = Apply(m, 0, 1, 0);
    EXPECT_NEAR(at.mX, 0.6f, 1e-4);
    EXPECT_NEAR(at.mY, -3.0f, 1e-6);
    EXPECT_NEAR(at.mZ, 0.6f, 1e-4);
    // The default light moves 0.2 sideways for each unit of fall, so 3 down gives 0.6 and 4 down
    // gives 0.8.
    EXPECT_NEAR(up.mX, 0.8f, 1e-4);
    EXPECT_EQ(up.mY, -3.0f);

    GcShadow::Reset();
    EXPECT_EQ(GcShadow::sCount, 0u);
    EXPECT_FALSE(GcShadow::spPool[0].mActive);

    // A point light straight above casts straight down; a light along the ground would give
    // infinite entries, so it falls back to the default direction.
    GcFastLight above;
    // The light is 10 above the character at (5, 3, 1), so its direction is straight down. A point
    // 2 to the side keeps its x of 2: the rays run parallel and do not spread from the light.
    above.SetPointLight(McFastColor(), {5, 13, 1}, 0);
    GcShadow::AddShadow(mCharacter, &above);
    const McPoint3d down = Apply(GcShadow::spPool[0].mMatrix, 2, 1, 0);
    EXPECT_FLOAT_EQ(down.mX, 2.0f);
    EXPECT_FLOAT_EQ(down.mY, -3.0f);
    GcFastLight level;
    level.SetDirectionalLight(McFastColor(), {1, 0, 0});
    GcShadow::AddShadow(mCharacter, &level);
    // The light from above took place 0, so this shadow is in place 1, and it shows the default
    // push of 0.6.
    EXPECT_NEAR(Apply(GcShadow::spPool[1].mMatrix, 0, 0, 0).mX, 0.6f, 1e-4);
}

TEST_F(ShadowTest, NothingQueuedTouchesNoStateAndAGoneCharacterOnlyDrawsTheQuad)
{
    mDevice->RecordCalls();
    GcShadow::Render();
    EXPECT_TRUE(mDevice->Calls().empty());

    MtULong before[3];
    // A known depth test to start from, since the passes change it to GREATER and must bring this
    // one back.
    McDxStates::SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    for (int i = 0; i < 3; ++i)
        McDxStates::GetRenderState(std::array{D3DRS_ZFUNC, D3DRS_STENCILENABLE, D3DRS_COLORWRITEENABLE}[i],
                                   &before[i]);
    // Queued, but nobody registered under its controller: the model is not drawn.
    GcShadow::AddShadow(mCharacter);
    GcShadowRender node;
    EXPECT_EQ(node.Render(), -1);
    EXPECT_EQ(GcShadow::sCount, 0u) << "the node empties the queue";

    // The first pass writes the reference value into the stencil, the second leaves the stencil
    // alone. Both are set up even though no model is drawn.
    EXPECT_EQ(mDevice->RenderStateWrites(D3DRS_STENCILPASS),
              (std::vector<DWORD>{D3DSTENCILOP_REPLACE, D3DSTENCILOP_KEEP}));
    const std::vector<DWORD> depthTests = mDevice->RenderStateWrites(D3DRS_ZFUNC);
    ASSERT_FALSE(depthTests.empty());
    EXPECT_NE(std::find(depthTests.begin(), depthTests.end(), DWORD(D3DCMP_GREATER)), depthTests.end());
    EXPECT_EQ(
        std::count_if(mDevice->Calls().begin(), mDevice->Calls().end(),
                      [](const MtDeviceCall& call) { return call.mCall == MeDeviceCall::kDrawPrimitive; }),
        1);
    MtULong after[3];
    for (int i = 0; i < 3; ++i)
        McDxStates::GetRenderState(std::array{D3DRS_ZFUNC, D3DRS_STENCILENABLE, D3DRS_COLORWRITEENABLE}[i],
                                   &after[i]);
    // Same three states in the same order as before the render, so equal vectors mean each was
    // restored.
    EXPECT_EQ(std::vector<MtULong>(after, after + 3), std::vector<MtULong>(before, before + 3));
    MtULong zWrite = 0, destBlend = 0;
    McDxStates::GetRenderState(D3DRS_ZWRITEENABLE, &zWrite);
    McDxStates::GetRenderState(D3DRS_DESTBLEND, &destBlend);
    // This state and the blend below are not restored, so whatever is drawn next must set its own.
    EXPECT_EQ(zWrite, MtULong(TRUE)) << "left as the darkening set it";
    EXPECT_EQ(destBlend, MtULong(D3DBLEND_INVSRCALPHA));
}

TEST(ShadowSystem, WithoutStencilDrawingNothingIsQueued)
{
    McDeviceOptions::sStencilCaps = false;
    GcShadow::Init();
    EXPECT_FALSE(GcShadow::IsCapable());
    McAutoRefPtr<GcCharacter> character = new GcCharacter;
    // There is no pool here, so the call has to return before it touches one.
    GcShadow::AddShadow(character);
    EXPECT_EQ(GcShadow::sCount, 0u);
    EXPECT_FALSE(GcShadow::spPool);
    EXPECT_EQ(GcShadow::spVertexBuffer, nullptr);
}

} // namespace
