// Text and screen transitions drawn on the GL device and compared with their references
// (QUARVINE_UPDATE_REFERENCES=1 rewrites them): one text object in each of two tile fonts,
// plain, centred and fitted into a box; and a wipe half-way across the screen, its soft edge
// fading from the black panel to clear.
#include "overlay/Fonts/MfTextObject.h"
#include "overlay/Hud/GfFilledRectangle.h"
#include "overlay/Hud/GfScreenTransition.h"
#include "tests/overlay/frames/HudFrameFixture.h"
#include "tools/formats/MfTileFontWriter.h"

#include <vector>

namespace {

class TextFrameTest : public HudFrameFixture {
protected:
    TextFrameTest() : HudFrameFixture(320, 240) {}

    McAutoRefPtr<McTileFont> Font(const char* name, MtULong scale)
    {
        WriteFile(std::string("fonts/") + name + ".col",
                  MrWriteTileFontArchive(name, MrPixelFont(scale, 0xFFFFFFFFu)));
        return new McTileFont(McFixedStringTemplate<255>((std::string("Root/fonts/") + name).c_str()));
    }

    static McAutoRefPtr<McTextObject> Show(McTextObject* text)
    {
        GcHudDirector::Show(GcHudDirector::AddTextObject(*text));
        return text;
    }
};

TEST_F(TextFrameTest, ATextObjectInEachOfTwoFonts)
{
    const auto small = Font("Small", 1);
    const auto large = Font("Large", 2);
    small->SetColor(255, 230, 120, 255);
    large->SetColor(120, 220, 255, 255);
    large->mLinear = false;
    const auto plain =
        Show(new McTextObject(10, 30, 0, small, McFixedStringTemplate<255>("SMALL FONT: 0123")));
    plain->mXScale = 2.0f;
    plain->mYScale = 2.0f;
    const auto centred =
        Show(new McTextObject(160, 90, 0, large, McFixedStringTemplate<255>("LARGE\nTWO LINES")));
    centred->mJustified = true;
    centred->mJustification = MeFontJustify(kFontHCenter | kFontVCenter);
    Show(
        McTextObject::CreateTextObject(10, 170, 310, 220, 0, large, McFixedStringTemplate<255>("IN A BOX!")));
    ExpectFrame("text_two_fonts");
}

TEST_F(TextFrameTest, AWipeHalfWayAcrossTheScreen)
{
    // Stripes to see the soft edge against.
    std::vector<McAutoRefPtr<GcFilledRectangle>> stripes;
    for (int i = 0; i < 8; ++i) {
        stripes.push_back(new GcFilledRectangle);
        stripes.back()->SetPosition(float(40 * i), 0, float(40 * i + 40), 240);
        stripes.back()->SetColor(i % 2 ? MtRGBABytes{60, 140, 90, 255} : MtRGBABytes{200, 200, 120, 255});
        GcHudDirector::Show(GcHudDirector::AddFilledRectangle(*stripes.back()));
    }
    const McAutoRefPtr<GcScreenTransition> wipe = new GcScreenTransition;
    wipe->StartTransition(1.0, GcScreenTransition::kWipeRight, GcScreenTransition::kTransitionIdle);
    wipe->Process(0.0);
    wipe->Process(0.5);
    ExpectFrame("transition_half");
    wipe->CleanUp();
}

} // namespace
