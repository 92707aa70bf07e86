// The editors' arrow at the middle of a 640 by 480 screen and at its right and bottom edges and
// corner, drawn on the GL device: its tip (the picture's top-left corner, red here) is at the
// cursor, and where the screen ends first the arrow turns to hang left of or above the tip, so
// that all of it is drawn.
#include "Area/Controls/GfMouseDriver.h"
#include "editor/Controls/GfEditorPointer.h"
#include "tests/overlay/frames/HudFrameFixture.h"
#include "tools/formats/MfTGAWriter.h"

namespace {

class EditorPointerFrameTest : public HudFrameFixture {
protected:
    EditorPointerFrameTest() : HudFrameFixture(640, 480) {}
};

TEST_F(EditorPointerFrameTest, TheTipIsAtTheCursorAndTheWholeArrowOnTheScreen)
{
    std::vector<MtULong> pixels;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            pixels.push_back(x < 4 && y < 4 ? 0xFFFF0000u : 0xFF00FF00u);
    WriteFile("Data/Art/Editor/Pointer.tga", MrBuildTGA(16, 16, pixels));
    struct Case {
        MtUInt16 x, y;
        // Inward from the tip: +1 right or down, -1 left or up.
        int acrossX, acrossY;
    };
    const Case cases[] = {{100, 100, 1, 1}, {639, 100, -1, 1}, {100, 479, 1, -1}, {639, 479, -1, -1}};
    for (const Case& c : cases) {
        GcMouseDriver::sMouseVPosX = c.x;
        GcMouseDriver::sMouseVPosY = c.y;
        GcEditorPointer pointer;
        pointer.Show(true);
        const McTestPicture picture = DrawFrame();
        ASSERT_FALSE(picture.mRGBA.empty());
        const auto at = [&picture](int x, int y) {
            const std::uint8_t* p = &picture.mRGBA[(std::size_t(y) * 640 + std::size_t(x)) * 4];
            return std::pair{int(p[0]), int(p[1])};
        };
        const std::string where = std::to_string(c.x) + ", " + std::to_string(c.y);
        // A few pixels in from the tip: red; the far corner of the arrow's square, 22 in: green.
        const auto [tipRed, tipGreen] = at(c.x + 2 * c.acrossX, c.y + 2 * c.acrossY);
        EXPECT_GT(tipRed, 200) << where;
        EXPECT_LT(tipGreen, 60) << where;
        const auto [farRed, farGreen] = at(c.x + 22 * c.acrossX, c.y + 22 * c.acrossY);
        EXPECT_LT(farRed, 60) << where;
        EXPECT_GT(farGreen, 200) << where;
    }
    GcMouseDriver::sMouseVPosX = GcMouseDriver::sMouseVPosY = 0;
}

} // namespace
