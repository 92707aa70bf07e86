// The sun's lens flare of the area "bech" as the player sees it: the camera looks ahead with the
// sun a little above the view's centre, and the four sprites of each sun run from the target
// toward it, drawn on the GL device and compared with their reference
// (QUARVINE_UPDATE_REFERENCES=1 rewrites it).
#include "Area/GfArea.h"
#include "Area/GfGame.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfHudDirector.h"
#include "Directors/GfNodeRegistry.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfCompressionCallback.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfProcessManager.h"
#include "foundation/MfSystemVolume.h"
#include "platform/d3d/MfGLDevice.h"
#include "render/MfCameraDirector.h"
#include "render/MfDrawableContext.h"
#include "render/MfDrawableModel.h"
#include "render/MfDrawableSwitches.h"
#include "render/MfDrawableTexture.h"
#include "render/MfGraphicsDriver.h"
#include "render/MfRenderObjectDirector.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"
#include "render/MfScreen.h"
#include "tests/support/MfReferenceImage.h"
#include "tests/support/MfScratchRoot.h"
#include "tools/formats/MfTGAWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

constexpr UINT kWidth = 320;
constexpr UINT kHeight = 240;
constexpr int kLastPriority = 200;

class McGameSteps : public GcGame {
public:
    using GcGame::CleanUpDatabase;
    using GcGame::SetUpCamera;
    using GcGame::SetUpDatabase;
    using GcGame::SetUpRenderer;
    using GcGame::SetUpView;
};

// Drawn after everything else of the HUD; reads every frame back.
class McFrameGrab : public McRenderObject {
public:
    explicit McFrameGrab(McGLDevice* device) : mDevice(device) {}
    int Render(McRenderNode*) override
    {
        if (McRendererDirector::sCurrentRenderer->GetRenderPriority() != kLastPriority)
            return kLastPriority;
        const std::vector<BYTE> pixels = mDevice->ReadBackBuffer();
        mPicture = {kWidth, kHeight, std::vector<std::uint8_t>(pixels.begin(), pixels.end())};
        return McRenderer::kDone;
    }
    McGLDevice* mDevice;
    McTestPicture mPicture;
};

// A soft disc in one colour, its alpha falling toward the edge; a ring when hollow.
std::vector<MtUInt8> Disc(MtULong rgb, bool hollow)
{
    constexpr int kSize = 32;
    std::vector<MtULong> pixels;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float r = std::hypot(float(x) - 15.5f, float(y) - 15.5f) / 16.0f;
            float alpha = r < 1.0f ? 1.0f - r : 0.0f;
            if (hollow)
                alpha = r > 0.6f && r < 0.9f ? 0.8f : 0.0f;
            pixels.push_back(MtULong(alpha * 255.0f) << 24 | rgb);
        }
    return MrBuildTGA(kSize, kSize, pixels);
}

class LensFlareFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mGL = McGLDevice::CreateHidden(kWidth, kHeight);
        if (!mGL)
            GTEST_SKIP() << "no display with OpenGL";
        McGraphicsDriver::mpDevice = mGL;
        McDrawableContext::mD3DDevice = mGL;
        McDrawableContext::mD3Dpp = mGL->PresentParameters();
        MrInitRenderer(false);
        MrInitScreenManager(false);
        McScreenManager::sPrimaryScreen->mScreenData.mResolution = McPoint2d(float(kWidth), float(kHeight));
        gProcessManager = &mManager;

        mRoot.Mount("quarvine");
        MrCompressionInit(false);
        std::filesystem::create_directories(mRoot / "Data/Art/particles");
        const std::pair<const char*, std::vector<MtUInt8>> textures[] = {
            {"Lensflare12.tga", Disc(0xFFA040, false)},
            {"Lensflare07.tga", Disc(0xFFF080, true)},
            {"Lensflare03.tga", Disc(0x60FF90, false)},
            {"Lensflare02.tga", Disc(0x80A0FF, true)}};
        for (const auto& [name, bytes] : textures)
            std::ofstream(mRoot / "Data/Art/particles" / name, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

        McGameSteps::SetUpRenderer();
        McGameSteps::SetUpCamera();
        McGameSteps::SetUpDatabase();
        McGameSteps::SetUpView();
    }

    void TearDown() override
    {
        if (!mGL)
            return;
        GcAreaDirector::Remove(McIdentifier(MrFourCC("main")), McIdentifier(MrFourCC("bech")));
        GcArea::sFlareVisible[0] = GcArea::sFlareVisible[1] = false;
        McGameSteps::CleanUpDatabase();
        GcGame::sMainEmitterNode = nullptr;
        GcGame::sMainParticleNode = nullptr;
        GcGame::sMainProjectileNode = nullptr;
        GcGame::sCamera = nullptr;
        MrInitCameraDirector(true);
        MrInitRendererDirector(true);
        MrInitRenderObjectDirector(true);
        MrInitScreenManager(true);
        McDrawableSwitches::sCausticTextures.clear();
        McDrawableModel::FlushCache();
        McDrawableTexture::FlushCache();
        GcCollisionPhysicsGroup::ResetNodes();
        MrInitFileManager(true);
        MrCompressionInit(true);
        mRoot.Release();
        gProcessManager = nullptr;
        McGraphicsDriver::mpDevice = nullptr;
        McDrawableContext::mD3DDevice = nullptr;
        mGL->Release();
    }

    McGLDevice* mGL = nullptr;
    McProcessManager mManager;
    McScratchRoot mRoot;
};

TEST_F(LensFlareFrameTest, TheChainRunsFromTheViewsCentreTowardTheSun)
{
    const McIdentifier main(MrFourCC("main")), bech(MrFourCC("bech"));
    GcAreaDirector::AddMainArea("main", main, McPoint3d(), nullptr, bech, true);
    GcAreaDirector::Show(main, bech);
    const McAutoRefPtr<McFrameGrab> grab = new McFrameGrab(mGL);
    MrAttachNode(*GcHudDirector::sMainHudNode, new McRenderNode(grab));

    // The target a few units ahead of the camera, as behind the hero; sun 0 ahead, a little up.
    GcZorvCamera* camera = GcGame::sCamera;
    ASSERT_NE(camera, nullptr);
    camera->mNear = 1.0f;
    camera->mFar = 5000.0f;
    camera->mFieldOfView = 0.8f;
    camera->mProjectionDirty = true;
    camera->McCamera::Process(0.0, 0.0, nullptr);
    camera->SetCameraPosition(McPoint3d(-3143.426f, 0.0f, 1000.0f));
    camera->SetTargetPosition(McPoint3d(-3143.426f, 0.0f, 1010.0f));

    // The first frame shows the sprites; the second draws them where that frame put them.
    for (int frame = 0; frame < 4; ++frame) {
        mManager.Process();
        McScreenManager::sPrimaryScreen->RenderLoop();
    }
    EXPECT_TRUE(GcArea::sFlareVisible[0]);

    ASSERT_FALSE(grab->mPicture.mRGBA.empty()) << "no frame was read back";
    MrExpectLikeReference(grab->mPicture, std::string(QUARVINE_FIXTURES) + "/gl/lens_flare.png",
                          "lens_flare.actual.png");
}

} // namespace
