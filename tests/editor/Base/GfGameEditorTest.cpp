// The editor base: built off and unscheduled, switched on and off together with its buttons
// and its pointer as a process at priority 2, and destroyed with its buttons' pictures. While it
// is on, its pointer follows the cursor and holds the mouse from the game's own readers.
#include "editor/Base/GfGameEditor.h"
#include "Area/Controls/GfMouseDriver.h"
#include "Area/GfGame.h"
#include "Directors/GfHudDirector.h"
#include "overlay/Hud/GfHudSprite.h"
#include "render/MfScreen.h"
#include "tests/editor/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Switches editors on and off and checks what the process manager, the HUD and the mouse readers
// then see. The counting editor adds to its count on each run and hands on to the base, so the
// tests can tell how many frames reached it. Frames pass through the fixture's manager, which
// holds its own reference to an editor that is on, so destroying one takes a switch-off and a
// further frame. Mouse and screen values are static, and the pointer tests set them before they
// look at the arrow.
class McCountingEditor : public GcGameEditor {
public:
    McCountingEditor() : GcGameEditor(false) {}
    bool Process(double time, double delta) override
    {
        ++mRuns;
        return GcGameEditor::Process(time, delta);
    }
    int mRuns = 0;
};

class GameEditorTest : public EditorHudTest {
protected:
    // Frames run by the process manager.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            mManager.Process();
    }
};

TEST_F(GameEditorTest, ANewEditorIsOffAndUnscheduled)
{
    const McAutoRefPtr<McCountingEditor> editor = new McCountingEditor;
    EXPECT_EQ(editor->mRefCount, 1);
    EXPECT_FALSE(editor->mActive);
    EXPECT_TRUE(editor->mButtons.empty());
    EXPECT_FALSE(editor->mShiftDown);
    EXPECT_EQ(editor->mEditString, nullptr);
    EXPECT_EQ(editor->mEditLine, 0);
    EXPECT_EQ(editor->mEditLineCount, 1);
    EXPECT_TRUE(editor->mKeyBindings.mTriggers.empty());
    Frames(3);
    EXPECT_EQ(editor->mRuns, 0);
    // The qualified call passes by the counting override and runs the base's own step, which must
    // return true.
    EXPECT_TRUE(editor->GcGameEditor::Process(1.0, 0.5));
}

TEST_F(GameEditorTest, SwitchingOnRunsItEveryFrameAndOffStopsItAndLetsGo)
{
    const McAutoRefPtr<McCountingEditor> editor = new McCountingEditor;
    editor->SetActive(true);
    // The count after these frames is left open because the first run may come later than the
    // addition; from then on it is exact.
    Frames(4);
    EXPECT_GT(editor->mRuns, 0) << "from the frames after the addition";
    EXPECT_EQ(editor->mRefCount, 2) << "the process manager's reference";
    const int runs = editor->mRuns;
    Frames(2);
    EXPECT_EQ(editor->mRuns, runs + 2) << "once per frame";

    editor->SetActive(false);
    EXPECT_FALSE(editor->mActive);
    EXPECT_TRUE(editor->mSkipMe);
    Frames(2);
    EXPECT_EQ(editor->mRuns, runs + 2);
    EXPECT_EQ(editor->mRefCount, 1);

    editor->SetActive(true);
    Frames(4);
    editor->SetActive(false);
    editor->SetActive(true);
    // A second registration would run the editor twice a frame and give before + 6, and would
    // raise the reference count to 3.
    const int before = editor->mRuns;
    Frames(3);
    EXPECT_EQ(editor->mRuns, before + 3) << "off and on between two frames: still running";
    EXPECT_EQ(editor->mRefCount, 2) << "registered once";
}

TEST_F(GameEditorTest, ButtonsAreSwitchedWithTheEditorAndDestroyedWithIt)
{
    std::vector<McIdentifier> pictures;
    {
        const McAutoRefPtr<McCountingEditor> editor = new McCountingEditor;
        for (MtUInt16 i = 0; i < 3; ++i) {
            editor->mButtons.emplace_back(McFixedStringTemplate<255>("Root/Data/Art/Editor/Stop"),
                                          MtUInt16(20 * i), 0, 16, 16);
            // Three pictures to a button: button 0 has indices 0 to 2, button 1 has 3 to 5, button
            // 2 has 6 to 8, and the pointer's, added later, is 9.
            const McIdentifier* ids = editor->mButtons.back().mSpriteIDs;
            pictures.insert(pictures.end(), ids, ids + 3);
        }
        editor->mButtons[1].Set();
        editor->SetActive(true);
        pictures.push_back(editor->mPointer.mSpriteID);
        // Button 1 was set, so its third picture shows, 3 * 1 + 2 = 5; the others show their
        // first, 0 and 6.
        EXPECT_EQ(Shown(), (std::vector{pictures[5], pictures[0], pictures[6], pictures[9]}))
            << "the pointer last, over the buttons";
        editor->SetActive(false);
        EXPECT_TRUE(Shown().empty());
        for (const McIdentifier id : pictures)
            EXPECT_TRUE(Registered(id));
        // Lets the manager drop its reference; otherwise the editor would outlive the scope and
        // its pictures would stay registered.
        Frames(1);
    }
    for (const McIdentifier id : pictures)
        EXPECT_FALSE(Registered(id)) << id.mIdentifier;
}

TEST_F(GameEditorTest, WhileOnItsPointerFollowsTheCursorAndTheGameSeesTheMouseStill)
{
    MrInitScreenManager(false);
    McScreenManager::sPrimaryScreen->mScreenData.mResolution = McPoint2d(1024.0f, 768.0f);
    GcMouseDriver::sMouseMoveX = 7.0f;
    GcMouseDriver::sMouseMoveY = -3.0f;
    GcMouseDriver::sMouseButtons = 1;
    GcMouseDriver::sMouseVPosX = 100;
    GcMouseDriver::sMouseVPosY = 50;
    // Asks through the driver's call, because the static values themselves stay at 7, -3 and 1
    // while the mouse is held.
    const auto gameSees = [] {
        float x = 0.0f, y = 0.0f;
        MtUInt16 buttons = 0;
        GcMouseDriver::GetMouseData(x, y, buttons);
        return std::vector{x, y, float(buttons)};
    };
    const McAutoRefPtr<McCountingEditor> first = new McCountingEditor;
    const McAutoRefPtr<McCountingEditor> second = new McCountingEditor;
    // Switching off an editor that is already off must not count as a release, since the hold is
    // shared by the editors.
    first->SetActive(false);
    EXPECT_EQ(gameSees(), (std::vector{7.0f, -3.0f, 1.0f})) << "an editor never switched on holds nothing";
    first->SetActive(true);
    second->SetActive(true);
    EXPECT_EQ(gameSees(), (std::vector{0.0f, 0.0f, 0.0f}));
    const auto* arrow = dynamic_cast<GcHudSprite*>(GcHudDirector::GetElement(first->mPointer.mSpriteID));
    ASSERT_NE(arrow, nullptr);
    EXPECT_FLOAT_EQ(arrow->mOffsetX, 100.0f) << "shown at the cursor";
    EXPECT_FLOAT_EQ(arrow->mOffsetY, 50.0f) << "shown at the cursor";
    // The side is 24 at a width of 640, so 24 * 1024 / 640 = 38.4 here.
    const float side = 38.4f;
    EXPECT_FLOAT_EQ(2.0f * arrow->mHalfWidth, side) << "at the texts' scale, the width over 640 at 4:3";
    EXPECT_FLOAT_EQ(2.0f * arrow->mHalfHeight, side);
    GcMouseDriver::sMouseVPosX = 120;
    GcMouseDriver::sMouseVPosY = 70;
    MtUInt16 x = 0, y = 0;
    bool down = false;
    // Read reports the cursor and also moves the arrow there, so the same sprite is looked at
    // again below.
    first->mPointer.Read(x, y, down);
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, 70);
    EXPECT_TRUE(down) << "the editor still sees the button";
    EXPECT_FLOAT_EQ(arrow->mOffsetX, 120.0f);
    EXPECT_FLOAT_EQ(arrow->mOffsetY, 70.0f);
    EXPECT_FLOAT_EQ(2.0f * arrow->mHalfHeight, side);
    EXPECT_EQ(Shown().back(), first->mPointer.mSpriteID) << "read last, drawn last";
    // The driver's cursor runs past the right and bottom edges; the cursor is held on the screen,
    // and the arrow, turned, ends at it.
    GcMouseDriver::sMouseVPosX = 1024 + 40;
    GcMouseDriver::sMouseVPosY = 768 + 64;
    // 1064 and 832 are held to 1023 and 767. The arrow then starts one side back from there, at
    // 1023 - 38.4 = 984.6 and 767 - 38.4 = 728.6.
    first->mPointer.Read(x, y, down);
    EXPECT_EQ(x, 1023);
    EXPECT_EQ(y, 767);
    EXPECT_FLOAT_EQ(arrow->mOffsetX + side, 1023.0f);
    EXPECT_FLOAT_EQ(arrow->mOffsetY + side, 767.0f);

    first->SetActive(false);
    EXPECT_EQ(gameSees(), (std::vector{0.0f, 0.0f, 0.0f})) << "the other editor is still on";
    second->SetActive(false);
    EXPECT_EQ(gameSees(), (std::vector{7.0f, -3.0f, 1.0f}));
    second->SetActive(true);
    Frames(1);
    second->SetActive(false);
    Frames(1);
    GcMouseDriver::sMouseMoveX = GcMouseDriver::sMouseMoveY = 0.0f;
    GcMouseDriver::sMouseButtons = 0;
    MrInitScreenManager(true);
}

// The arrow is as large as the editors' controls make their 25: at the texts' scale, the width
// over 640 up to 16:9 and the height over 360 beyond. By the width alone it stood 48 high on a
// picture 200 high.
TEST_F(GameEditorTest, ThePointersArrowIsAtTheTextsScale)
{
    MrInitScreenManager(false);
    // Width over 640 and height over 360 meet at 16:9, where 1280 by 720 gives 2 either way and so
    // 48. At 1280 by 200 the height decides, 24 * 200 / 360 = 13.33; at 480 by 640 the width does,
    // 24 * 0.75 = 18.
    const struct {
        float width, height, side;
    } sizes[] = {{640, 480, 24}, {1280, 720, 48}, {1280, 200, 24.0f * 200.0f / 360.0f}, {480, 640, 18}};
    for (const auto& size : sizes) {
        McScreenManager::sPrimaryScreen->mScreenData.mResolution = McPoint2d(size.width, size.height);
        GcEditorPointer pointer;
        pointer.Show(true);
        const auto* arrow = dynamic_cast<GcHudSprite*>(GcHudDirector::GetElement(pointer.mSpriteID));
        ASSERT_NE(arrow, nullptr);
        // Its edges are worked from where the cursor stands: within a rounding step there.
        EXPECT_NEAR(2.0f * arrow->mHalfWidth, size.side, 1e-4f) << size.width << "x" << size.height;
        EXPECT_NEAR(2.0f * arrow->mHalfHeight, size.side, 1e-4f) << size.width << "x" << size.height;
    }
    MrInitScreenManager(true);
}

} // namespace
