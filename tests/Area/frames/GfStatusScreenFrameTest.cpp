// The status screen of the sample's pictures for the first hero, with a quest object and the
// counters, drawn on the GL device and compared with its reference
// (QUARVINE_UPDATE_REFERENCES=1 rewrites it); and the labels of the sample's mask and quest
// pictures, which stay inside their shapes.
#include "Area/GfGame.h"
#include "Area/GfStatusScreen.h"
#include "Area/Save/GfSaver.h"
#include "Character/Ruk/GfRuk.h"
#include "tests/Area/MfScriptCall.h"
#include "tests/overlay/frames/HudFrameFixture.h"
#include "tools/sample/MfSampleStatus.h"

#include <algorithm>
#include <string_view>

namespace {

class StatusScreenFrameTest : public HudFrameFixture {
protected:
    StatusScreenFrameTest() : HudFrameFixture(640, 480) {}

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
