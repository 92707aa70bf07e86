// A latched button above a pressed one and a slider knob dragged half its travel, drawn
// with their pictures' alpha channels on the GL device and compared with the reference
// (QUARVINE_UPDATE_REFERENCES=1 rewrites it).
#include "editor/Controls/GfEditorButton.h"
#include "editor/Controls/GfEditorSlider.h"
#include "tests/overlay/frames/HudFrameFixture.h"
#include "tools/formats/MfTGAWriter.h"

namespace {

class EditorControlsFrameTest : public HudFrameFixture {
protected:
    EditorControlsFrameTest() : HudFrameFixture(160, 80) {}

    // A 16 by 16 picture of one colour with clear corners.
    void Picture(const std::string& name, MtULong colour) const
    {
        std::vector<MtULong> pixels;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                pixels.push_back((x < 3 || x > 12) && (y < 3 || y > 12) ? 0u : colour);
        WriteFile("Data/Art/Editor/" + name + ".tga", MrBuildTGA(16, 16, pixels));
    }
};

TEST_F(EditorControlsFrameTest, AButtonLatchedAnotherPressedAndASliderDragged)
{
    for (const char* control : {"Go", "Knob"}) {
        Picture(std::string(control) + "_Button", 0xFF808080u);
        Picture(std::string(control) + "_Selected", 0xFFE0C040u);
        Picture(std::string(control) + "_Active", 0xFF40C060u);
    }
    GcEditorButton latched(McFixedStringTemplate<255>("Root/Data/Art/Editor/Go"), 10, 10, 40, 20);
    latched.SetActive(true);
    latched.SetButtonState(20, 20, true);
    latched.SetButtonState(20, 20, false);
    GcEditorButton pressed(McFixedStringTemplate<255>("Root/Data/Art/Editor/Go"), 10, 40, 40, 20);
    pressed.SetActive(true);
    pressed.SetButtonState(20, 50, true);
    const McAutoRefPtr<GcEditorSlider> slider = new GcEditorSlider(
        McFixedStringTemplate<255>("Root/Data/Art/Editor/Knob"), 70, 30, 20, 20, false, 60, 0, 0);
    slider->SetActive(true);
    slider->SetButtonState(80, 40, true);
    slider->SetButtonState(95, 40, true);
    slider->SetButtonState(110, 40, true);
    EXPECT_EQ(slider->SetButtonState(150, 70, false), 30) << "let go off the knob: idle";
    ExpectFrame("editor_controls");
}

} // namespace
