#include <gtest/gtest.h>

#include "Area/Controls/GfMouseDriver.h"
#include "Area/GfGame.h"
#include "platform/input/MfCursor.h"
#include "platform/window/MfPictureFrame.h"
#include "platform/window/MfVideoBackend.h"
#include "render/MfScreen.h"
#include "tests/input/MfScriptLog.h"
#include "tests/input/MfScriptedDirectInput.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

class MouseDriverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MrSetVideoBackend(MeVideoBackend::kNull);
        mScreen.mScreenData.mResolution = {800.0f, 600.0f};
        McScreenManager::sPrimaryScreen = &mScreen;
        mInput.Add(GUID_SysMouse, &mDevice);
        GcMouseDriver::sDirectInput = &mInput;
        mMouse = new GcMouseDriver;
        GcGame::sVM = MrScriptLogMachine();
    }
    void TearDown() override
    {
        GcGame::sVM = nullptr;
        mMouse = nullptr;
        MrSetShownPicture({});
        GcMouseDriver::sDirectInput = nullptr;
        McScreenManager::sPrimaryScreen = nullptr;
    }

    // One frame of the mouse with this motion and these buttons (bit 0 is button 1); returns
    // what the script heard.
    std::vector<std::string> Frame(int dx, int dy, int buttons = 0)
    {
        DIMOUSESTATE state{dx, dy, 0, {}};
        for (int b = 0; b < 4; ++b)
            state.rgbButtons[b] = (buttons >> b) & 1 ? 0x80 : 0;
        std::memcpy(mDevice.mState.data(), &state, sizeof state);
        MrScriptLog().clear();
        EXPECT_TRUE(mMouse->Process(0.0, 0.0));
        return MrScriptLog();
    }

    static std::string Cursor(MtLong x, MtLong y) { return MrScriptLogLine("OnEvent", {26, x, y}); }
    static std::string Button(MtLong event, MtLong button)
    {
        return MrScriptLogLine("OnEvent", {event, button});
    }

    McScreen mScreen{0};
    McScriptedDirectInput mInput;
    McScriptedDevice mDevice;
    McAutoRefPtr<GcMouseDriver> mMouse;
};

// Frame by frame: the cursor event first, then one event per button in button order.
TEST_F(MouseDriverTest, EventsFrameByFrame)
{
    struct Step {
        int dx, dy, buttons;
        std::vector<std::string> events;
    };
    const Step steps[] = {
        {0, 0, 0, {Cursor(0, 0)}},
        {3, 5, 1, {Cursor(3, 5), Button(23, 1)}},
        {0, 0, 1, {Cursor(3, 5), Button(24, 1)}},
        {0, 0, 1, {Cursor(3, 5), Button(24, 1)}},
        {0, 0, 0, {Cursor(3, 5), Button(25, 1)}},
        {-5, 0, 6, {Cursor(0, 5), Button(23, 2), Button(23, 3)}},
        {0, 0, 9, {Cursor(0, 5), Button(23, 1), Button(25, 2), Button(25, 3), Button(23, 4)}},
        // The cursor goes 64 pixels past the right and bottom edges, no further.
        {1000, 1000, 0, {Cursor(864, 664), Button(25, 1), Button(25, 4)}},
        {-10, -4, 0, {Cursor(854, 660)}},
    };
    for (const Step& f : steps)
        EXPECT_EQ(Frame(f.dx, f.dy, f.buttons), f.events) << f.dx << " " << f.dy << " " << f.buttons;
}

// An editor's hold keeps the cursor on the 800 by 600 screen, where the editor draws its pointer:
// a cursor the game left past the edges comes onto it at once, a push past an edge goes no
// further, and the first move back moves it (no dead stretch of 64 to cross first). Let go, the
// cursor overshoots again.
TEST_F(MouseDriverTest, AnEditorsHoldKeepsTheCursorOnTheScreen)
{
    Frame(1000, 1000);
    GcMouseDriver::HoldForEditor(true);
    MtUInt16 x = 0, y = 0;
    GcMouseDriver::GetMousePosition(x, y);
    EXPECT_EQ(x, 799);
    EXPECT_EQ(y, 599);
    EXPECT_EQ(Frame(0, 30), std::vector<std::string>{Cursor(799, 599)});
    EXPECT_EQ(Frame(-10, -4), std::vector<std::string>{Cursor(789, 595)});
    EXPECT_EQ(Frame(5, 40), std::vector<std::string>{Cursor(794, 599)});
    GcMouseDriver::HoldForEditor(false);
    EXPECT_EQ(Frame(1000, 1000), std::vector<std::string>{Cursor(864, 664)});
    // Without a screen there is no edge to hold it to.
    McScreenManager::sPrimaryScreen = nullptr;
    GcMouseDriver::HoldForEditor(true);
    GcMouseDriver::GetMousePosition(x, y);
    GcMouseDriver::HoldForEditor(false);
    EXPECT_EQ(x, 864);
    EXPECT_EQ(y, 664);
}

// The motion comes in window pixels and moves the cursor by as many picture pixels, through the
// frame the picture is shown in, with what is left of a pixel kept for the next motion; the
// game's own readers still get the motion as it came.
TEST_F(MouseDriverTest, TheCursorMovesByTheMotionInThePicturesPixels)
{
    const struct {
        int pictureWidth, pictureHeight, windowWidth, windowHeight;
        std::vector<std::pair<int, int>> motions;
        MtLong x, y;
    } cases[] = {
        // 640 by 480 on 1920 by 1080: 2.25 window pixels a picture pixel, bars at the sides.
        {640, 480, 1920, 1080, {{225, 90}}, 200, 140},
        {640, 480, 1920, 1080, {{-225, -90}}, 0, 60},
        {640, 480, 1920, 1080, std::vector<std::pair<int, int>>(9, {1, -1}), 104, 96},
        {640, 480, 1920, 1080, {{2, 2}, {2, 2}, {-4, -4}}, 100, 100},
        {640, 480, 1920, 1080, {{-3, 1}, {1, -3}, {1, 1}, {1, 1}}, 100, 100},
        // 1024 by 768: 1.6, no bars.
        {640, 480, 1024, 768, {{8, 16}, {1, 1}}, 105, 110},
        // A picture larger than its window: two picture pixels a window pixel.
        {1280, 960, 640, 480, {{3, -4}, {-1, 1}}, 104, 94},
    };
    for (const auto& c : cases) {
        mScreen.mScreenData.mResolution = {float(c.pictureWidth), float(c.pictureHeight)};
        MrSetShownPicture(MrFitPicture(c.pictureWidth, c.pictureHeight, c.windowWidth, c.windowHeight));
        GcMouseDriver::SetCursorPosition(100, 100);
        std::vector<std::string> events;
        for (const auto& [dx, dy] : c.motions) {
            events = Frame(dx, dy);
            float x = 0.0f, y = 0.0f;
            MtUInt16 buttons = 0;
            GcMouseDriver::GetMouseData(x, y, buttons);
            EXPECT_EQ(x, float(dx));
            EXPECT_EQ(y, float(dy));
        }
        EXPECT_EQ(events, std::vector<std::string>{Cursor(c.x, c.y)})
            << c.pictureWidth << "x" << c.pictureHeight << " on " << c.windowWidth << "x" << c.windowHeight
            << " after " << c.motions.size() << " motions";
    }
    // A cursor put on a pixel starts there: no part of a pixel from before is left.
    MrSetShownPicture(MrFitPicture(640, 480, 1920, 1080));
    Frame(2, 2);
    GcMouseDriver::SetCursorPosition(100, 100);
    EXPECT_EQ(Frame(1, 1), std::vector<std::string>{Cursor(100, 100)});
}

TEST_F(MouseDriverTest, SetCursorPositionMovesTheSystemCursorToo)
{
    GcMouseDriver::SetCursorPosition(100, 50);
    POINT system{};
    ASSERT_TRUE(GetCursorPos(&system));
    EXPECT_EQ(system.x, 100);
    EXPECT_EQ(system.y, 50);
    EXPECT_EQ(GcMouseDriver::GetPositionX(), 0) << "reported at the next frame";
    EXPECT_EQ(Frame(2, -1), std::vector<std::string>{Cursor(102, 49)});
}

// A read that fails, or input that stays lost however often the mouse is re-acquired, leaves
// everything as it was and tells the script nothing.
TEST_F(MouseDriverTest, FailedReadsChangeNothing)
{
    Frame(7, 9, 1);
    for (HRESULT failure : {DIERR_NOTACQUIRED, DIERR_INPUTLOST}) {
        mDevice.mReadResult = failure;
        mDevice.mReads = 0;
        EXPECT_TRUE(Frame(5, 5, 0).empty());
        EXPECT_LE(mDevice.mReads, 1 + GcMouseDriver::kMaxReacquiresPerFrame);
        EXPECT_EQ(GcMouseDriver::GetPositionX(), 7);
        EXPECT_EQ(GcMouseDriver::GetMouseB(), 1);
        EXPECT_EQ(GcMouseDriver::GetMouseMoveY(), 9);
    }
    // Input lost once comes back after one re-acquisition.
    mDevice.mReadResult = DI_OK;
    EXPECT_EQ(Frame(1, 1, 0), (std::vector<std::string>{Cursor(8, 10), Button(25, 1)}));

    // Without a script machine the mouse goes on all the same.
    GcGame::sVM = nullptr;
    Frame(1, 0, 0);
    EXPECT_EQ(GcMouseDriver::GetPositionX(), 9);
}

// The script class "GcMouseDriver": the accessors as unsigned 16-bit numbers.
TEST_F(MouseDriverTest, ScriptReadsTheMouseThroughItsClass)
{
    GcGame::sVM = MrAssembledMachine(R"(
.function MoveX 0
    CallGameFunction "GcMouseDriver" "GetMouseMoveX" 0
    Return
.function MoveY 0
    CallGameFunction "GcMouseDriver" "GetMouseMoveY" 0
    Return
.function Buttons 0
    CallGameFunction "GcMouseDriver" "GetMouseB" 0
    Return
.function X 0
    CallGameFunction "GcMouseDriver" "GetPositionX" 0
    Return
.function Y 0
    CallGameFunction "GcMouseDriver" "GetPositionY" 0
    Return
.function Put 2
    GetVariableValue 0
    GetVariableValue 1
    CallGameFunction "GcMouseDriver" "SetCursorPosition" 2
    Return
)");
    auto ask = [](const char* function) {
        const McOSIVariant value = GcGame::sVM->CallWithReturn(function);
        EXPECT_EQ(value.type, kOSIInteger) << function;
        return value.AsInteger();
    };
    Frame(20, 30, 0);
    Frame(-3, -4, 5);
    EXPECT_EQ(ask("MoveX"), 65533);
    EXPECT_EQ(ask("MoveY"), 65532);
    EXPECT_EQ(ask("Buttons"), 5);
    EXPECT_EQ(ask("X"), 17);
    EXPECT_EQ(ask("Y"), 26);

    // Only the low 16 bits of each argument count.
    GcGame::sVM->Call("Put", McOSIVariant::Integer(0x10000 + 100), McOSIVariant::Integer(50));
    Frame(0, 0, 0);
    EXPECT_EQ(ask("X"), 100);
    EXPECT_EQ(ask("Y"), 50);
}

} // namespace
