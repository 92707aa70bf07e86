// The editor base: built off and unscheduled, switched on and off together with its buttons
// as a process at priority 2, and destroyed with its buttons' pictures.
#include "editor/Base/GfGameEditor.h"
#include "tests/editor/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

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
    EXPECT_TRUE(editor->GcGameEditor::Process(1.0, 0.5));
}

TEST_F(GameEditorTest, SwitchingOnRunsItEveryFrameAndOffStopsItAndLetsGo)
{
    const McAutoRefPtr<McCountingEditor> editor = new McCountingEditor;
    editor->SetActive(true);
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
            const McIdentifier* ids = editor->mButtons.back().mSpriteIDs;
            pictures.insert(pictures.end(), ids, ids + 3);
        }
        editor->mButtons[1].Set();
        editor->SetActive(true);
        EXPECT_EQ(Shown(), (std::vector{pictures[5], pictures[0], pictures[6]}));
        editor->SetActive(false);
        EXPECT_TRUE(Shown().empty());
        for (const McIdentifier id : pictures)
            EXPECT_TRUE(Registered(id));
        Frames(1);
    }
    for (const McIdentifier id : pictures)
        EXPECT_FALSE(Registered(id)) << id.mIdentifier;
}

} // namespace
