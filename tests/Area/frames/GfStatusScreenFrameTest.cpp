// The status screen of the sample's pictures for the first hero, with a quest object and the
// counters, drawn on the GL device and compared with its reference
// (QUARVINE_UPDATE_REFERENCES=1 rewrites it).
#include "Area/GfGame.h"
#include "Area/GfStatusScreen.h"
#include "Area/Save/GfSaver.h"
#include "Character/Ruk/GfRuk.h"
#include "tests/Area/MfScriptCall.h"
#include "tests/overlay/frames/HudFrameFixture.h"
#include "tools/sample/MfSampleStatus.h"

#include <algorithm>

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

} // namespace
