// A HUD as a script builds one: a picture, a filled and an outlined rectangle, a line, a line
// of text and an animated picture, drawn on the GL device in two frames and compared with
// their references (QUARVINE_UPDATE_REFERENCES=1 rewrites them).
#include "overlay/Fonts/GfHudFont.h"
#include "overlay/Hud/GfAnimSprite.h"
#include "overlay/Hud/GfFilledRectangle.h"
#include "overlay/Hud/GfHudSprite.h"
#include "overlay/Hud/GfLine.h"
#include "overlay/Hud/GfRectangle.h"
#include "tests/overlay/frames/HudFrameFixture.h"
#include "tools/formats/MfTGAWriter.h"

#include <array>

namespace {

constexpr UINT kWidth = 320;
constexpr UINT kHeight = 240;

class HudFrameTest : public HudFrameFixture {
protected:
    HudFrameTest() : HudFrameFixture(kWidth, kHeight) {}

    void Picture(const char* name, MtUInt16 width, MtUInt16 height, const std::vector<MtULong>& pixels) const
    {
        WriteFile(std::filesystem::path("Data/Art/hud") / name, MrBuildTGA(width, height, pixels));
    }
    static void Show(McRenderObject* object)
    {
        GrAttachNode(*GcHudDirector::sMainHudNode, new McRenderNode(object));
    }
};

TEST_F(HudFrameTest, APictureRectanglesALineTextAndAnAnimationOverTheScene)
{
    // A face: a light square with a dark ring and clear corners.
    std::vector<MtULong> face;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int dx = 2 * x - 15, dy = 2 * y - 15, r = dx * dx + dy * dy;
            face.push_back(r > 225 ? 0x00000000u : r > 150 ? 0xFF203080u : 0xFFE0C060u);
        }
    Picture("face.tga", 16, 16, face);
    // A glyph sheet of 16 by 16 cells of 8 pixels: cell i shows i's low four bits as bars.
    std::vector<MtULong> sheet(128 * 128, 0u);
    for (int cell = 0; cell < 256; ++cell)
        for (int bit = 0; bit < 4; ++bit)
            if (cell >> bit & 1)
                for (int y = 1; y < 7; ++y)
                    sheet[(cell / 16 * 8 + y) * 128 + cell % 16 * 8 + 1 + bit * 2] = 0xFFFFFFFFu;
    Picture("font.tga", 128, 128, sheet);
    for (int frame = 0; frame < 3; ++frame)
        Picture(
            ("anim000" + std::to_string(frame) + ".tga").c_str(), 4, 4,
            std::vector<MtULong>(16, std::array<MtULong, 3>{0xFFFF4040u, 0xFF40FF40u, 0xFF4040FFu}[frame]));

    const McAutoRefPtr<GcHudSprite> picture =
        new GcHudSprite(20, 20, 84, 84, McFixedStringTemplate<255>("Root/Data/Art/hud/face"));
    picture->mDoAlphaChannel = true;
    GcHudDirector::Show(GcHudDirector::AddSprite(*picture));
    const McAutoRefPtr<GcFilledRectangle> band = new GcFilledRectangle;
    band->SetPosition(100, 20, 220, 80);
    band->mDoAlphaChannel = true;
    band->SetColor(MtRGBABytes{40, 160, 60, 255});
    band->SetVertexColor(1, MtRGBABytes{40, 160, 60, 0});
    band->SetVertexColor(2, MtRGBABytes{40, 160, 60, 0});
    GcHudDirector::Show(GcHudDirector::AddFilledRectangle(*band));
    const McAutoRefPtr<GcRectangle> outline = new GcRectangle;
    outline->SetPosition(240, 20, 300, 80);
    outline->SetColor(MtRGBABytes{255, 255, 0, 255});
    Show(outline);
    const McAutoRefPtr<GcLine> line = new GcLine;
    line->SetPosition(20, 110, -1, 300, 150, -1);
    line->SetColor(MtRGBABytes{0, 255, 255, 255});
    Show(line);
    const McAutoRefPtr<GcHudFont> text =
        new GcHudFont(McFixedStringTemplate<255>("Root/Data/Art/hud/font"), 16, 16, 0,
                      McFixedStringTemplate<255>("HUD 0123"), 16, 16);
    text->SetPosition(20, 180);
    text->mDoAlphaChannel = true;
    Show(text);
    const McAutoRefPtr<GcAnimSprite> anim =
        new GcAnimSprite(32, 32, 3, 1, 260, 170, 0, "Root/Data/Art/hud/anim");
    anim->mIgnorePause = true;
    Show(anim);
    const McAutoRefPtr<McHudFrameGrab> grab = new McHudFrameGrab(mGL, kWidth, kHeight);
    Show(grab);

    // The animation steps twice a frame, its frame waiting for the transparent bucket.
    McScreenManager::sPrimaryScreen->RenderLoop();
    ASSERT_FALSE(grab->mPicture.mRGBA.empty());
    EXPECT_EQ(anim->mCurFrame, 2);
    MrExpectLikeReference(grab->mPicture, std::string(QUARVINE_FIXTURES) + "/gl/hud.png", "hud.actual.png");
    McScreenManager::sPrimaryScreen->RenderLoop();
    EXPECT_EQ(anim->mCurFrame, 1);
    MrExpectLikeReference(grab->mPicture, std::string(QUARVINE_FIXTURES) + "/gl/hud_next.png",
                          "hud_next.actual.png");
}

} // namespace
