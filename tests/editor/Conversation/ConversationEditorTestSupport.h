#pragma once
// A conversation editor on the editors' test HUD, on a screen of a chosen size, bound to a
// conversation of its own (five frames) with a hero of six animations and a partner of two;
// the mouse is the driver's, moved and clicked by the test.

#include "Area/Controls/GfMouseDriver.h"
#include "cinema/Conversation/GfConversationEngine.h"
#include "editor/Base/GfEditorKeys.h"
#include "editor/Conversation/GfConversationEditor.h"
#include "render/MfScreen.h"
#include "tests/editor/EditorTestSupport.h"

#include <string>
#include <vector>

// Opens the handlers and the helpers to the tests.
class McTestConversationEditor : public GcConversationEditor {
public:
    using GcConversationEditor::CheckAnimButtons;
    using GcConversationEditor::CheckCamButtons;
    using GcConversationEditor::CheckMainButtons;
    using GcConversationEditor::CheckMenuButtons;
    using GcConversationEditor::CloseTextEdit;
    using GcConversationEditor::GetCondition;
    using GcConversationEditor::ShowAnimButtons;
    using GcConversationEditor::ShowDistButtons;
    using GcConversationEditor::ShowMenuButtons;

    // Fires a typing key's action.
    void Press(McIdentifier key)
    {
        McAction action(key, 3);
        action.mState = kStart;
        KeyPressed(&action);
    }
};

class ConversationEditorTest : public EditorHudTest {
protected:
    explicit ConversationEditorTest(float width = 640.0f, float height = 480.0f)
    {
        MrInitScreenManager(false);
        McScreenManager::sPrimaryScreen->mScreenData.mResolution = McPoint2d(width, height);
        GcMouseDriver::sMouseButtons = 0;
        mConversation.lineSide = kConvRight;
        for (MtULong i = 0; i < 5; ++i) {
            GtConvFrame frame;
            frame.camPosTarg = kConvRuk | kConvHead;
            frame.camDist = kConvMid;
            frame.strOffset = i;
            mConversation.frameData.push_back(frame);
        }
        mHero.mAnimCount = 6;
        mHero.mCurAnim = 0;
        mPartner.mAnimCount = 2;
        mPartner.mCurAnim = 1;
    }
    ~ConversationEditorTest() override
    {
        mEditor = nullptr;
        GcMouseDriver::sMouseButtons = 0;
        MrInitScreenManager(true);
    }

    // The editor, bound and on frame 1, shown when asked.
    McTestConversationEditor& Bound(bool shown = true)
    {
        mEditor = new McTestConversationEditor;
        mEditor->InitEditor(nullptr, &mHero, &mPartner, nullptr, &mConversation);
        mEditor->SetConvNum(1);
        mEditor->SetFrameNum(1);
        mEditor->InitFrame();
        if (shown)
            mEditor->SetActive(true);
        return *mEditor;
    }
    GtConvFrame& Frame(int n) { return mConversation.frameData[n - 1]; }

    // One pass with the pointer at (x, y) and the first mouse button up or down.
    void Pass(MtUInt16 x, MtUInt16 y, bool down)
    {
        GcMouseDriver::sMouseVPosX = x;
        GcMouseDriver::sMouseVPosY = y;
        GcMouseDriver::sMouseButtons = down ? 1 : 0;
        mEditor->Process(0.0, 0.0);
    }
    // A press and a release over the middle of the button, each in a pass of its own.
    void Click(int button)
    {
        const GcEditorButton& b = mEditor->mButtons[button];
        const MtUInt16 x = MtUInt16((b.mLeft + b.mRight) / 2);
        const MtUInt16 y = MtUInt16((b.mTop + b.mBottom) / 2);
        Pass(x, y, true);
        Pass(x, y, false);
    }

    // The lit buttons among first to last.
    std::vector<int> Lit(int first = 0, int last = GcConversationEditor::kButtonCount - 1) const
    {
        std::vector<int> lit;
        for (int i = first; i <= last; ++i)
            if (mEditor->mButtons[i].mState == GcEditorButton::kLatched)
                lit.push_back(i);
        return lit;
    }
    std::vector<int> ShownButtons() const
    {
        std::vector<int> shown;
        for (int i = 0; i < GcConversationEditor::kButtonCount; ++i)
            if (mEditor->mButtons[i].mActive)
                shown.push_back(i);
        return shown;
    }
    // Buttons from first to last.
    static std::vector<int> Range(int first, int last)
    {
        std::vector<int> range;
        for (int i = first; i <= last; ++i)
            range.push_back(i);
        return range;
    }
    // What showing the editor shows: the two switches and the main buttons but clear-text.
    static std::vector<int> MainButtons() { return Join({0, 13}, Join(Range(22, 33), {35})); }
    static std::vector<int> Join(std::vector<int> a, const std::vector<int>& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    std::string Line(int frame, int line) { return Frame(frame).textLines[line].c_str(); }

    McAutoRefPtr<McTestConversationEditor> mEditor;
    GtConvInfo mConversation;
    GtConversationCharacter mHero;
    GtConversationCharacter mPartner;
};
