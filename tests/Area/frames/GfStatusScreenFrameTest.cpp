// The status screen of the sample's pictures for the first hero, with a quest object and the
// counters, drawn on the GL device and compared with its reference
// (QUARVINE_UPDATE_REFERENCES=1 rewrites it), and at other sizes the same picture scaled into the
// largest 4:3 area, centred; and the labels of the sample's mask and quest pictures, which stay
// inside their shapes.
#include "Area/GfGame.h"
#include "Area/GfStatusScreen.h"
#include "Area/Save/GfSaver.h"
#include "Character/Ruk/GfRuk.h"
#include "overlay/Fonts/MfTextObject.h"
#include "overlay/Fonts/MfTileFont.h"
#include "overlay/Hud/GfFilledRectangle.h"
#include "overlay/Hud/GfHudSprite.h"
#include "tests/Area/MfScriptCall.h"
#include "tests/overlay/Hud/LayoutSizes.h"
#include "tests/overlay/frames/HudFrameFixture.h"
#include "tools/formats/MfTGAWriter.h"
#include "tools/sample/MfSampleStatus.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace {

class StatusPicturesFrame : public HudFrameFixture {
protected:
    using HudFrameFixture::HudFrameFixture;

    // The pictures in the folders the screen names them in.
    void WritePictures() const
    {
        for (const auto& [name, bytes] : MrSampleStatusPictures()) {
            const char* folder = name.starts_with("uvno_token") ? "data/art/pickups/uvnotoken/"
                                 : name.starts_with("genhfb")   ? "data/art/hud/elemrotate/"
                                                                : "data/art/status/";
            WriteFile(std::string(folder) + name, bytes);
        }
        WriteFile("Data/Art/Fonts/QuarvineFont.col", MrSampleFontArchive());
    }
};

class StatusScreenFrameTest : public StatusPicturesFrame {
protected:
    StatusScreenFrameTest() : StatusPicturesFrame(640, 480) {}
};

TEST_F(StatusScreenFrameTest, TheFirstHeroWithAQuestObjectAndItsCounts)
{
    WritePictures();
    GcSaver::sAmmoCount = 25;
    GcSaver::sStoneFound = 1;
    GcSaver::sQuests[0] = 0b001;
    // Shown and hidden by the script, as the pause menu does.
    GrLinkStatusScreenScript();
    ASSERT_EQ(RunScript("GcStatusScreen", "ShowInventory", {}).first.mError, _kNoException);
    ExpectFrame("status_screen");
    ASSERT_EQ(RunScript("GcStatusScreen", "HideInventory", {}).first.mError, _kNoException);
    const McTestPicture hidden = DrawFrame();
    ASSERT_FALSE(hidden.mRGBA.empty());
    // Every pixel as the first: nothing is left on the screen.
    EXPECT_TRUE(std::equal(hidden.mRGBA.begin() + 4, hidden.mRGBA.end(), hidden.mRGBA.begin()));
    GcSaver::sAmmoCount = 0;
    GcSaver::sStoneFound = 0;
    GcSaver::sQuests[0] = 0;
}

// The fifth hero, with every quest of every hero done: all five portraits over the TOKENS word
// and all eighteen quest objects, none of them touching its neighbour.
TEST_F(StatusScreenFrameTest, TheFifthHeroWithEveryQuestObject)
{
    WritePictures();
    McAutoRefPtr<GcRuk> hero = new GcRuk;
    hero->mCharacterID = McIdentifier(MrFourCC("fenu"));
    GcGame::sRuk = hero;
    std::fill(std::begin(GcSaver::sQuests), std::end(GcSaver::sQuests), MtUInt8(0b111));
    GcStatusScreen::ShowInventory();
    ExpectFrame("status_screen_every_quest");
    GcStatusScreen::HideInventory();
    std::fill(std::begin(GcSaver::sQuests), std::end(GcSaver::sQuests), MtUInt8(0));
    GcGame::sRuk = nullptr;
}

using MtColour = std::array<double, 3>;

// The mean colour of the part of a picture from (left, top), width by height pixels.
MtColour MeanColour(const McTestPicture& picture, unsigned left, unsigned top, unsigned width,
                    unsigned height)
{
    MtColour sum{};
    for (unsigned y = top; y < top + height; ++y)
        for (unsigned x = left; x < left + width; ++x)
            for (unsigned c = 0; c < 3; ++c)
                sum[c] += picture.mRGBA[(std::size_t(y) * picture.mWidth + x) * 4 + c];
    for (double& channel : sum)
        channel /= double(std::max(width * height, 1u));
    return sum;
}

class StatusScreenSizeFrameTest : public StatusPicturesFrame,
                                  public ::testing::WithParamInterface<MtLayoutSize> {
protected:
    StatusScreenSizeFrameTest() : StatusPicturesFrame(UINT(GetParam().mWidth), UINT(GetParam().mHeight)) {}
};

// The screen of the reference drawn at another size: a grid of blocks over the largest 4:3
// area, centred, has the reference's colours block for block, and the picture beyond the
// background's rim (13 of the layout's pixels to the left, 19 to the right, 10 above, 22 below)
// stays clear.
TEST_P(StatusScreenSizeFrameTest, IsTheReferenceScaledIntoTheLargest4By3AreaCentred)
{
    McTestPicture reference;
    ASSERT_TRUE(MrReadTestPicture(std::string(QUARVINE_FIXTURES) + "/gl/status_screen.png", reference));
    WritePictures();
    GcSaver::sAmmoCount = 25;
    GcSaver::sStoneFound = 1;
    GcSaver::sQuests[0] = 0b001;
    GcStatusScreen::ShowInventory();
    const McTestPicture picture = DrawFrame();
    GcStatusScreen::HideInventory();
    GcSaver::sAmmoCount = 0;
    GcSaver::sStoneFound = 0;
    GcSaver::sQuests[0] = 0;
    ASSERT_FALSE(picture.mRGBA.empty());

    const double scale = std::min(double(mWidth) / 640.0, double(mHeight) / 480.0);
    const double left = (mWidth - 640.0 * scale) * 0.5, top = (mHeight - 480.0 * scale) * 0.5;
    constexpr unsigned kBlocks = 8, kBlockWidth = 640 / kBlocks, kBlockHeight = 480 / kBlocks;
    for (unsigned by = 0; by < kBlocks; ++by)
        for (unsigned bx = 0; bx < kBlocks; ++bx) {
            const MtColour expected =
                MeanColour(reference, bx * kBlockWidth, by * kBlockHeight, kBlockWidth, kBlockHeight);
            // The block's pixels whole inside it at this size.
            const unsigned x0 = unsigned(std::ceil(left + bx * kBlockWidth * scale));
            const unsigned x1 = unsigned(std::floor(left + (bx + 1) * kBlockWidth * scale));
            const unsigned y0 = unsigned(std::ceil(top + by * kBlockHeight * scale));
            const unsigned y1 = unsigned(std::floor(top + (by + 1) * kBlockHeight * scale));
            const MtColour drawn = MeanColour(picture, x0, y0, x1 - x0, y1 - y0);
            for (unsigned c = 0; c < 3; ++c)
                EXPECT_NEAR(drawn[c], expected[c], 12.0) << "block " << bx << ", " << by << " channel " << c;
        }
    // The background's rim at this size, the pixel beyond it included.
    const unsigned leftBar = unsigned(std::max(std::floor(left - 13.0 * scale) - 1.0, 0.0));
    const unsigned rightBar = unsigned(std::min(std::ceil(left + 659.0 * scale) + 1.0, double(mWidth)));
    const unsigned topBar = unsigned(std::max(std::floor(top - 10.0 * scale) - 1.0, 0.0));
    const unsigned bottomBar = unsigned(std::min(std::ceil(top + 502.0 * scale) + 1.0, double(mHeight)));
    const MtColour bars[] = {MeanColour(picture, 0, 0, leftBar, mHeight),
                             MeanColour(picture, rightBar, 0, mWidth - rightBar, mHeight),
                             MeanColour(picture, 0, 0, mWidth, topBar),
                             MeanColour(picture, 0, bottomBar, mWidth, mHeight - bottomBar)};
    for (int b = 0; b < 4; ++b)
        for (unsigned c = 0; c < 3; ++c)
            EXPECT_LT(bars[b][c], 1.0) << "beside the screen, bar " << b << " channel " << c;
}

// The HUD's panel as the sample's script shows it before the screen, in the HUD's own pixels at
// the top left: a white panel, a face and a line of text, the last two among the HUD's pictures
// drawn after the rest. At every size the frame is the screen's alone, give or take what its
// background lets through (a sixteenth): beside a screen narrower than the picture the panel had
// stood in full.
TEST_P(StatusScreenSizeFrameTest, StandsOverTheHudShownBeforeIt)
{
    WritePictures();
    GcStatusScreen::ShowInventory();
    const McTestPicture alone = DrawFrame();
    GcStatusScreen::HideInventory();
    ASSERT_FALSE(alone.mRGBA.empty());

    WriteFile("Data/Art/HudFace.tga", MrBuildTGA(2, 2, std::vector<MtULong>(4, 0xFFFF4020u)));
    const McAutoRefPtr<GcFilledRectangle> panel = new GcFilledRectangle;
    panel->SetPosition(8.0f, 8.0f, 320.0f, 88.0f);
    panel->SetColor(MtRGBABytes{255, 255, 255, 255});
    const McAutoRefPtr<GcHudSprite> face =
        new GcHudSprite(16.0f, 16.0f, 48.0f, 48.0f, _McBaseString("Root/Data/Art/HudFace"));
    face->mDoAlphaChannel = true;
    const McAutoRefPtr<McTileFont> font =
        new McTileFont(McFixedStringTemplate<255>("Root/Data/Art/Fonts/QuarvineFont"));
    font->SetColor(255, 240, 160, 255);
    const McAutoRefPtr<McTextObject> text =
        new McTextObject(60.0f, 16.0f, 0.0f, font, McFixedStringTemplate<255>("TAB: STATUS"));
    text->mXScale = text->mYScale = 2.0f;
    const McIdentifier hud[] = {GcHudDirector::AddFilledRectangle(*panel), GcHudDirector::AddSprite(*face),
                                GcHudDirector::AddTextObject(*text)};
    for (McIdentifier id : hud)
        GcHudDirector::Show(id);
    GcStatusScreen::ShowInventory();
    const McTestPicture over = DrawFrame();
    GcStatusScreen::HideInventory();
    for (McIdentifier id : hud)
        GcHudDirector::Remove(id);
    ASSERT_EQ(over.mRGBA.size(), alone.mRGBA.size());

    std::size_t differing = 0, first = 0;
    for (std::size_t i = 0; i < over.mRGBA.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(int(over.mRGBA[i + c]) - int(alone.mRGBA[i + c])) > 20 && differing++ == 0)
                first = i / 4;
    EXPECT_EQ(differing, 0u) << "the HUD shows first at " << first % mWidth << ", " << first / mWidth;
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, StatusScreenSizeFrameTest, ::testing::ValuesIn(kLayoutSizes),
                         [](const ::testing::TestParamInfo<MtLayoutSize>& info) {
                             return std::to_string(int(info.param.mWidth)) + "x" +
                                    std::to_string(int(info.param.mHeight));
                         });

// Every black label pixel of a mask or a quest object has its four neighbours drawn: none lies on
// the picture's clear ground or on its rim ("10" and "11" ran off their discs).
TEST(SampleStatusPictures, TheMasksAndQuestObjectsKeepTheirLabelsInside)
{
    int checked = 0;
    for (const auto& picture : MrSampleStatusPictures()) {
        const std::string& name = picture.first;
        const std::vector<MtUInt8>& bytes = picture.second;
        const std::string_view n = name;
        if (!n.starts_with("Mask") && n.find("QO") == std::string_view::npos)
            continue;
        ++checked;
        const int width = bytes[12] | bytes[13] << 8, height = bytes[14] | bytes[15] << 8;
        const auto pixel = [&bytes, width](int x, int y) {
            const std::size_t at = 18 + 4 * std::size_t(y * width + x);
            return MtULong(bytes[at]) | MtULong(bytes[at + 1]) << 8 | MtULong(bytes[at + 2]) << 16 |
                   MtULong(bytes[at + 3]) << 24;
        };
        int outside = 0;
        for (int y = 1; y + 1 < height; ++y)
            for (int x = 1; x + 1 < width; ++x)
                if (pixel(x, y) == 0xFF000000u)
                    for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                        outside += pixel(x + dx, y + dy) >> 24 == 0 ? 1 : 0;
        EXPECT_EQ(outside, 0) << name;
    }
    EXPECT_EQ(checked, 13 + 18);
}

} // namespace
