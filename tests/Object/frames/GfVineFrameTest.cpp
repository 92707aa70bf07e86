// The sample vine seen through the game camera, drawn on the GL device and compared with its
// reference (QUARVINE_UPDATE_REFERENCES=1 rewrites it): at rest, and caught and swung round
// to face the hero.
#include "Directors/Camera/GfZorvCamera.h"
#include "Object/Moveables/GfVine.h"
#include "platform/d3d/MfGLDevice.h"
#include "render/MfDrawableContext.h"
#include "render/MfGraphicsDriver.h"
#include "render/MfModelHierarchy.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"
#include "tests/gl/GLReference.h"
#include "tests/support/GLFrameFixture.h"
#include "tools/sample/MfSampleVines.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kSize = 128;
constexpr DWORD kBackground = 0xFF203040;

class VineFrameTest : public GLFrameFixture {
protected:
    void SetUp() override
    {
        SetUpOnGL(kSize);
        if (mGL == nullptr)
            return;
        MrInitModelHierarchy(false);
        McDrawableContext::mD3DDevice = mGL;
        McGraphicsDriver::mpContext = new McDrawableContext(0);
        McRendererDirector::sCurrentRenderer = new McRenderer;
        Write("Data/Characters/Vine.blk", MrSampleVineArchive());
    }
    void TearDown() override
    {
        if (mGL != nullptr) {
            McRendererDirector::sCurrentRenderer = nullptr;
            McDrawableModel::FlushCache();
            MrInitModelHierarchy(true);
            McGraphicsDriver::mpContext = nullptr;
            McDrawableContext::mD3DDevice = nullptr;
        }
        GLFrameFixture::TearDown();
    }

    // The camera hands its view and projection to the renderer; the vine draws itself.
    std::vector<BYTE> Frame(GcZorvCamera& camera, GcVine& vine)
    {
        EXPECT_EQ(mGL->BeginScene(), D3D_OK);
        mGL->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBackground, 1.0f, 0);
        mGL->SetRenderState(D3DRS_LIGHTING, FALSE);
        mGL->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        camera.Process(0.0, 0.01, nullptr);
        camera.Render(nullptr);
        EXPECT_EQ(vine.Render(), -1);
        EXPECT_EQ(mGL->EndScene(), D3D_OK);
        return mGL->ReadBackBuffer();
    }

    static bool Drawn(const std::vector<BYTE>& pixels, UINT x, UINT y)
    {
        const BYTE* p = &pixels[(std::size_t(y) * kSize + x) * 4];
        return !(p[0] == 0x20 && p[1] == 0x30 && p[2] == 0x40);
    }
};

TEST_F(VineFrameTest, RestingAndCaughtVinesMatchTheirReference)
{
    McAutoRefPtr<GcVine> vine = new GcVine("vi00", McIdentifier(MrFourCC("vi00")), false, false, 1.0f);
    vine->SetPosition({0, 0, 0});
    vine->PreProcess(0.0, 1.0 / 150.0);
    // The camera holds, looking at the vine's middle from a little round its side.
    McAutoRefPtr<GcZorvCamera> camera =
        new GcZorvCamera({6, 7, 14}, {0, 7, 0}, {0, 1, 0}, 60.0f, 1.0f, 0.5f, 100.0f);
    const std::vector<BYTE> resting = Frame(*camera, *vine);
    // The strip stands up the middle of the view, from its foot to its top.
    for (UINT y : {20u, kSize / 2, kSize - 20})
        EXPECT_TRUE(Drawn(resting, kSize / 2, y)) << y;
    EXPECT_FALSE(Drawn(resting, 10, kSize / 2));
    EXPECT_FALSE(Drawn(resting, kSize / 2, 4));
    CompareWithReference(resting, kSize, "vine_resting");

    // Caught at its third bone, it turns a quarter towards the hero.
    const McFastMatrix& bone = vine->mMatrixList[2];
    ASSERT_EQ(vine->CollisionWith({bone._41, bone._42, bone._43}, {0, 0, 1}), GcVine::kCaught);
    vine->PreProcess(0.01, 1.0 / 150.0);
    const std::vector<BYTE> caught = Frame(*camera, *vine);
    CompareWithReference(caught, kSize, "vine_caught");
}

} // namespace
