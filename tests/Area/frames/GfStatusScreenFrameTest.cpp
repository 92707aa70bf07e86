// The status screen of the sample's pictures for the first hero, with a quest object and the
// counters, drawn on the GL device and compared with its reference
// (QUARVINE_UPDATE_REFERENCES=1 rewrites it).
#include "Area/GfStatusScreen.h"
#include "Area/Save/GfSaver.h"
#include "tests/overlay/frames/HudFrameFixture.h"
#include "tools/sample/MfSampleStatus.h"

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
    GcStatusScreen::ShowInventory();
    ExpectFrame("status_screen");
    GcStatusScreen::HideInventory();
    GcSaver::sAmmoCount = 0;
    GcSaver::sStoneFound = 0;
    GcSaver::sQuests[0] = 0;
}

} // namespace
