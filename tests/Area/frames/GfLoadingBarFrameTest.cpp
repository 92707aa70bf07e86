// The loading bar as the player sees it while an area loads: the black screen, the loading
// picture and eight green dots over the red track, drawn on the GL device and compared with
// its reference (QUARVINE_UPDATE_REFERENCES=1 rewrites it).
#include "Area/GfGame.h"
#include "Area/Loading/GfAreaLoader.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfHudDirector.h"
#include "Directors/GfNodeRegistry.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfCompressionCallback.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfProcessManager.h"
#include "foundation/MfSystemVolume.h"
#include "overlay/Fonts/MfTextObject.h"
#include "platform/d3d/MfGLDevice.h"
#include "render/MfCameraDirector.h"
#include "render/MfDrawableContext.h"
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
#include "tools/formats/MfTileFontWriter.h"

#include <gtest/gtest.h>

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

// Drawn after everything else of the HUD; reads the frame back once the progress shows the
// wanted number of dots.
class McFrameGrab : public McRenderObject {
public:
    McFrameGrab(McGLDevice* device, MtULong dots) : mDevice(device), mDots(dots) {}
    int Render(McRenderNode*) override
    {
        if (McRendererDirector::sCurrentRenderer->GetRenderPriority() != kLastPriority)
            return kLastPriority;
        // The track is shown before the progress.
        std::vector<McTextObject*> texts;
        for (McRenderNode* child : *GcHudDirector::sMainHudNode)
            if (auto* text = dynamic_cast<McTextObject*>(static_cast<McRenderObject*>(child->mRenderObject)))
                texts.push_back(text);
        if (texts.size() == 2 && texts[1]->mString.length() == mDots && mPicture.mRGBA.empty()) {
            const std::vector<BYTE> pixels = mDevice->ReadBackBuffer();
            mPicture = {kWidth, kHeight, std::vector<std::uint8_t>(pixels.begin(), pixels.end())};
        }
        return McRenderer::kDone;
    }
    McGLDevice* mDevice;
    MtULong mDots;
    McTestPicture mPicture;
};

class LoadingBarFrameTest : public ::testing::Test {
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
        // The picture: a light strip in a dark frame, half transparent inside.
        std::vector<MtULong> pixels;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 144; ++x)
                pixels.push_back(x < 2 || y < 2 || x >= 142 || y >= 14 ? 0xFF202060u : 0xA08090E0u);
        std::filesystem::create_directories(mRoot / "Data/Art/hud");
        const std::vector<MtUInt8> tga = MrBuildTGA(144, 16, pixels);
        std::ofstream(mRoot / "Data/Art/hud/loading.tga", std::ios::binary)
            .write(reinterpret_cast<const char*>(tga.data()), std::streamsize(tga.size()));
        std::filesystem::create_directories(mRoot / "Data/Art/Fonts");
        const std::vector<MtUInt8> font = MrWriteTileFontArchive("QuarvineFont", MrPixelFont(1, 0xFFFFFFFFu));
        std::ofstream(mRoot / "Data/Art/Fonts/QuarvineFont.col", std::ios::binary)
            .write(reinterpret_cast<const char*>(font.data()), std::streamsize(font.size()));

        McGameSteps::SetUpRenderer();
        McGameSteps::SetUpCamera();
        McGameSteps::SetUpDatabase();
        McGameSteps::SetUpView();
        GcAreaDirector::sLevelID = McIdentifier(MrFourCC("lev1"));
        GcAreaDirector::sCurAreaID = McIdentifier(MrFourCC("are1"));
    }

    void TearDown() override
    {
        if (!mGL)
            return;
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
        McDrawableTexture::FlushCache();
        GcCollisionPhysicsGroup::ResetNodes();
        MrSetCurBlockFile(nullptr);
        MrSetCurSecondBlockFile(nullptr);
        GcAreaDirector::sAreaBlock.Cleanup();
        GcAreaDirector::sLevelBlock.Cleanup();
        GcAreaDirector::sLevelID = kNoIdentifier;
        GcAreaDirector::sCurAreaID = kNoIdentifier;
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

TEST_F(LoadingBarFrameTest, EightDotsOfProgressOverTheTrackOnTheBlackScreen)
{
    const McAutoRefPtr<McFrameGrab> grab = new McFrameGrab(mGL, 8);
    MrAttachNode(*GcHudDirector::sMainHudNode, new McRenderNode(grab));
    const McAutoRefPtr<GcAreaLoader> loader = new GcAreaLoader;
    loader->LoadArea(_McBaseString("are1"), _McBaseString("lev1"), true);

    ASSERT_FALSE(grab->mPicture.mRGBA.empty()) << "no frame showed eight dots";
    MrExpectLikeReference(grab->mPicture, std::string(QUARVINE_FIXTURES) + "/gl/loading_bar.png",
                          "loading_bar.actual.png");
    loader->CleanUpArea();
}

} // namespace
