// The loading bar as the player sees it while an area loads: the black screen, the loading
// picture and eight green dots over the red track, drawn on the GL device and compared with
// its reference (QUARVINE_UPDATE_REFERENCES=1 rewrites it).
#include "Area/Loading/GfAreaLoader.h"
#include "Directors/GfAreaDirector.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "foundation/MfBlockFileLoad.h"
#include "overlay/Fonts/MfTextObject.h"
#include "render/MfDrawableSwitches.h"
#include "tests/overlay/frames/HudFrameFixture.h"
#include "tools/formats/MfTGAWriter.h"
#include "tools/formats/MfTileFontWriter.h"

namespace {

constexpr UINT kWidth = 320;
constexpr UINT kHeight = 240;

// Drawn after everything else of the HUD; reads the frame back once the progress shows the
// wanted number of dots.
class McFrameGrab : public McRenderObject {
public:
    McFrameGrab(McGLDevice* device, MtULong dots) : mDevice(device), mDots(dots) {}
    int Render(McRenderNode*) override
    {
        if (McRendererDirector::sCurrentRenderer->GetRenderPriority() != McHudFrameGrab::kLastPriority)
            return McHudFrameGrab::kLastPriority;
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

class LoadingBarFrameTest : public HudFrameFixture {
protected:
    LoadingBarFrameTest() : HudFrameFixture(kWidth, kHeight) {}

    void SetUp() override
    {
        HudFrameFixture::SetUp();
        if (!mGL)
            return;
        // The picture: a light strip in a dark frame, half transparent inside.
        std::vector<MtULong> pixels;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 144; ++x)
                pixels.push_back(x < 2 || y < 2 || x >= 142 || y >= 14 ? 0xFF202060u : 0xA08090E0u);
        WriteFile("Data/Art/hud/loading.tga", MrBuildTGA(144, 16, pixels));
        WriteFile("Data/Art/Fonts/QuarvineFont.col",
                  MrWriteTileFontArchive("QuarvineFont", MrPixelFont(1, 0xFFFFFFFFu)));
        GcAreaDirector::sLevelID = McIdentifier(MrFourCC("lev1"));
        GcAreaDirector::sCurAreaID = McIdentifier(MrFourCC("are1"));
    }

    void TearDown() override
    {
        if (mGL) {
            McDrawableSwitches::sCausticTextures.clear();
            GcCollisionPhysicsGroup::ResetNodes();
            MrSetCurBlockFile(nullptr);
            MrSetCurSecondBlockFile(nullptr);
            GcAreaDirector::sAreaBlock.Cleanup();
            GcAreaDirector::sLevelBlock.Cleanup();
            GcAreaDirector::sLevelID = kNoIdentifier;
            GcAreaDirector::sCurAreaID = kNoIdentifier;
        }
        HudFrameFixture::TearDown();
    }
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
