// An editor's button and pointer on the program's full-screen window, its 640 by 480 picture shown
// as large as the desktop holds it with its own shape: both show where the picture puts them, a
// click of the display's mouse button with the pointer there presses the button, the pointer goes
// as far across the picture as the display's mouse goes across the window, and at the picture's
// edge the arrow is drawn whole, inside the picture.
#include "Area/Controls/GfMouseDriver.h"
#include "editor/Controls/GfEditorButton.h"
#include "editor/Controls/GfEditorPointer.h"
#include "tests/overlay/frames/HudFrameFixture.h"
#include "tests/support/MfXDoTool.h"
#include "tools/formats/MfTGAWriter.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// A 16 by 16 picture of one colour.
std::vector<MtUInt8> Plain(MtULong colour)
{
    return MrBuildTGA(16, 16, std::vector<MtULong>(256, colour));
}

// The arrow: red at its tip (the picture's top-left corner), green in the rest.
std::vector<MtUInt8> Arrow()
{
    std::vector<MtULong> pixels;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            pixels.push_back(x < 4 && y < 4 ? 0xFFFF0000u : 0xFF00FF00u);
    return MrBuildTGA(16, 16, pixels);
}

class EditorClickOnTheDesktop : public HudFrameFixture {
protected:
    EditorClickOnTheDesktop() : HudFrameFixture(640, 480, MeHudFrameWindow::kFullScreen) {}

    void TearDown() override
    {
        mMouse = nullptr;
        GcMouseDriver::FreeDirectInput();
        GcMouseDriver::sMouseVPosX = GcMouseDriver::sMouseVPosY = 0;
        GcMouseDriver::sMousePosX = GcMouseDriver::sMousePosY = 0;
        GcMouseDriver::sMouseButtons = 0;
        HudFrameFixture::TearDown();
    }

    // One frame of the mouse as the game reads it: the window's events, then the driver.
    void ReadMouse()
    {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        mMouse->Process(0.0, 0.0);
    }

    // Reads the mouse into the pointer until it answers what `done` waits for; a loaded machine
    // can take a while to deliver the display's events. False when it never came.
    static constexpr int kTries = 200;
    template <typename Done>
    bool ReadUntil(GcEditorPointer& pointer, MtUInt16& x, MtUInt16& y, bool& down, Done done)
    {
        for (int tries = 0; tries < kTries; ++tries) {
            ReadMouse();
            pointer.Read(x, y, down);
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    McAutoRefPtr<GcMouseDriver> mMouse;
};

TEST_F(EditorClickOnTheDesktop, TheButtonAndThePointerShowWhereThePictureHasThemAndAClickPressesIt)
{
    // Where the picture shows on the desktop, and how many window pixels a picture pixel takes.
    const struct {
        int mDesktopWidth, mDesktopHeight, mX, mY;
        float mScale;
    } desktops[] = {{1920, 1080, 240, 0, 2.25f}, {1024, 768, 0, 0, 1.6f}};
    const int desktopWidth = GetSystemMetrics(SM_CXSCREEN), desktopHeight = GetSystemMetrics(SM_CYSCREEN);
    const auto* desktop = std::find_if(std::begin(desktops), std::end(desktops), [&](const auto& d) {
        return d.mDesktopWidth == desktopWidth && d.mDesktopHeight == desktopHeight;
    });
    if (desktop == std::end(desktops))
        GTEST_SKIP() << "no case for a desktop of " << desktopWidth << "x" << desktopHeight;

    WriteFile("Data/Art/Editor/Go_Button.tga", Plain(0xFF808080u));
    WriteFile("Data/Art/Editor/Go_Selected.tga", Plain(0xFFE0C040u));
    WriteFile("Data/Art/Editor/Go_Active.tga", Plain(0xFF40C060u));
    WriteFile("Data/Art/Editor/Pointer.tga", Arrow());
    GcEditorButton button(McFixedStringTemplate<255>("Root/Data/Art/Editor/Go"), 100, 100, 80, 40);
    button.SetActive(true);
    GcMouseDriver::InitDirectInput(mWindow, false);
    mMouse = new GcMouseDriver;
    // The pointer put on the button's top left part, as a script puts it.
    GcMouseDriver::SetCursorPosition(110, 105);
    ReadMouse();
    GcEditorPointer pointer;
    pointer.Show(true);
    MtUInt16 x = 0, y = 0;
    bool down = false;
    pointer.Read(x, y, down);
    ASSERT_EQ(x, 110);
    ASSERT_EQ(y, 105);
    EXPECT_EQ(button.SetButtonState(x, y, down), GcEditorButton::kNoClick);

    DrawFrame();
    int width = 0, height = 0;
    const std::vector<BYTE> shown = mGL->ReadWindow(width, height);
    ASSERT_EQ(width, desktopWidth);
    ASSERT_EQ(height, desktopHeight);
    // The window's colour at a picture pixel (and at a window pixel); its rows come bottom first.
    const auto atWindow = [&](int wx, int wy) {
        const BYTE* p = &shown[(std::size_t(height - 1 - wy) * std::size_t(width) + std::size_t(wx)) * 4];
        return (MtULong(p[0]) << 16) | (MtULong(p[1]) << 8) | MtULong(p[2]);
    };
    const auto atPicture = [&](float px, float py) {
        return atWindow(desktop->mX + int(px * desktop->mScale), desktop->mY + int(py * desktop->mScale));
    };
    EXPECT_EQ(atPicture(112.0f, 107.0f), 0xFF0000u) << "the pointer's tip";
    EXPECT_EQ(atPicture(160.0f, 130.0f), 0x808080u) << "the button, away from the pointer";
    EXPECT_NE(atPicture(190.0f, 150.0f), 0x808080u) << "past the button";
    if (desktop->mX > 0) {
        EXPECT_EQ(atWindow(desktop->mX / 2, height / 2), 0u) << "the left bar";
        EXPECT_EQ(atWindow(width - 1 - desktop->mX / 2, height / 2), 0u) << "the right bar";
    }

    ASSERT_TRUE(XDoTool({"mousedown", "1"}));
    ASSERT_TRUE(ReadUntil(pointer, x, y, down, [&] { return down; })) << "the press never came";
    EXPECT_EQ(button.SetButtonState(x, y, down), GcEditorButton::kNoClick);
    EXPECT_EQ(button.mState, GcEditorButton::kPressed);
    ASSERT_TRUE(XDoTool({"mouseup", "1"}));
    ASSERT_TRUE(ReadUntil(pointer, x, y, down, [&] { return !down; })) << "the release never came";
    EXPECT_EQ(button.SetButtonState(x, y, down), GcEditorButton::kClickLatched);
    EXPECT_EQ(button.mState, GcEditorButton::kLatched);

    // The display's mouse moved 100 by 40 of the picture's pixels, counted in the window's.
    const int acrossX = int(100.0f * desktop->mScale), acrossY = int(40.0f * desktop->mScale);
    ASSERT_TRUE(XDoTool({"mousemove_relative", "--", std::to_string(acrossX), std::to_string(acrossY)}));
    ReadUntil(pointer, x, y, down, [&] { return x == 210 && y == 145; });
    EXPECT_EQ(x, 210);
    EXPECT_EQ(y, 145);

    // Pushed on past the picture's right edge, the arrow stops there and is drawn whole in the
    // picture: its tip at the edge, the rest of it left of the tip, none of it in the bar.
    ASSERT_TRUE(XDoTool({"mousemove_relative", "--", std::to_string(width), "0"}));
    ReadUntil(pointer, x, y, down, [&] { return x == 639; });
    ASSERT_EQ(x, 639);
    DrawFrame();
    const std::vector<BYTE> edge = mGL->ReadWindow(width, height);
    const auto colourAt = [&](float px, float py) {
        const int wx = desktop->mX + int(px * desktop->mScale), wy = desktop->mY + int(py * desktop->mScale);
        const BYTE* p = &edge[(std::size_t(height - 1 - wy) * std::size_t(width) + std::size_t(wx)) * 4];
        return std::pair{int(p[0]), int(p[1])};
    };
    const auto [tipRed, tipGreen] = colourAt(637.0f, float(y) + 2.0f);
    EXPECT_GT(tipRed, 200);
    EXPECT_LT(tipGreen, 60);
    const auto [farRed, farGreen] = colourAt(617.0f, float(y) + 22.0f);
    EXPECT_LT(farRed, 60);
    EXPECT_GT(farGreen, 200);
    if (desktop->mX > 0) {
        const BYTE* bar = &edge[(std::size_t(height - 1 - desktop->mY - int(float(y) * desktop->mScale)) *
                                     std::size_t(width) +
                                 std::size_t(width - desktop->mX + 2)) *
                                4];
        EXPECT_EQ(int(bar[0]) + int(bar[1]) + int(bar[2]), 0) << "the bar beside the arrow";
    }
}

} // namespace
