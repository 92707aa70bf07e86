// The sun's lens flare of the area "bech" as the player sees it: the camera looks ahead with the
// sun a little above the view's centre, and the four sprites of each sun run from the target
// toward it, drawn on the GL device and compared with their reference
// (QUARVINE_UPDATE_REFERENCES=1 rewrites it).
#include "Area/GfArea.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfAreaDirector.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "render/MfDrawableModel.h"
#include "render/MfDrawableSwitches.h"
#include "tests/overlay/frames/HudFrameFixture.h"
#include "tools/formats/MfTGAWriter.h"

#include <cmath>

namespace {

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

class LensFlareFrameTest : public HudFrameFixture {
protected:
    LensFlareFrameTest() : HudFrameFixture(320, 240) {}

    void SetUp() override
    {
        HudFrameFixture::SetUp();
        if (!mGL)
            return;
        WriteFile("Data/Art/particles/Lensflare12.tga", Disc(0xFFA040, false));
        WriteFile("Data/Art/particles/Lensflare07.tga", Disc(0xFFF080, true));
        WriteFile("Data/Art/particles/Lensflare03.tga", Disc(0x60FF90, false));
        WriteFile("Data/Art/particles/Lensflare02.tga", Disc(0x80A0FF, true));
    }

    void TearDown() override
    {
        if (mGL) {
            GcAreaDirector::Remove(McIdentifier(MrFourCC("main")), McIdentifier(MrFourCC("bech")));
            GcArea::sFlareVisible[0] = GcArea::sFlareVisible[1] = false;
            McDrawableSwitches::sCausticTextures.clear();
            McDrawableModel::FlushCache();
            GcCollisionPhysicsGroup::ResetNodes();
        }
        HudFrameFixture::TearDown();
    }
};

TEST_F(LensFlareFrameTest, TheChainRunsFromTheViewsCentreTowardTheSun)
{
    const McIdentifier main(MrFourCC("main")), bech(MrFourCC("bech"));
    GcAreaDirector::AddMainArea("main", main, McPoint3d(), nullptr, bech, true);
    GcAreaDirector::Show(main, bech);
    const McAutoRefPtr<McHudFrameGrab> grab = new McHudFrameGrab(mGL, mWidth, mHeight);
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
