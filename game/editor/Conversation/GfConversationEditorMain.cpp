/*
 * Sorts clicks on the main buttons by range and answers false for a button outside it.
 * Conversation and frame commands are only noted in mFrameChange, whereas editing, clearing and
 * saving act at once. Opening the text editor, like opening a menu, first hides the menu that
 * mMenu still names.
 */
#include "editor/Conversation/GfConversationEditor.h"

namespace {

// The commands of buttons 22 to 32, in button order.
constexpr GeFrameChange kCommands[] = {kPrevConversation,   kNextConversation,   kInsertConversation,
                                       kAppendConversation, kRemoveConversation, kExitEditor,
                                       kPrevFrame,          kNextFrame,          kInsertFrame,
                                       kAppendFrame,        kRemoveFrame};

} // namespace

bool GcConversationEditor::CheckMainButtons(MtUInt16 button, MtUInt8 click)
{
    if (button < kRewButton || button > kSaveButton)
        return false;
    if (button <= kRemoveFrameButton) {
        // The offset from the first command button is the table index: button 22 gives entry 0,
        // kPrevConversation, and button 32 gives entry 10, kRemoveFrame. A new button in this
        // range needs its entry at the same place.
        mFrameChange = kCommands[button - kRewButton];
        mButtons[button].Reset();
        // The typed text belongs to the frame it was typed for, which the command leaves.
        CloseTextEdit();
    } else if (button == kTextEditButton) {
        SwitchTextEdit(click);
    } else if (button == kTextClearButton) {
        if (mTextEdit && mFrame) {
            for (McFixedStringTemplate<255>& line : mFrame->textLines)
                line = "";
            mEditLine = 0;
        }
        mButtons[kTextClearButton].Reset();
    } else {
        SaveSlkFile();
        mButtons[kSaveButton].Reset();
    }
    return true;
}

void GcConversationEditor::SwitchTextEdit(MtUInt8 click)
{
    ShowMenuButtons(mMenu, false);
    if (click != GcEditorButton::kClickLatched) {
        CloseTextEdit();
        mMenu = kNone;
        return;
    }
    mTextEdit = true;
    mEditLine = 0;
    if (mFrame)
        AppendCursor(mFrame->textLines[0]);
    mMenu = kTextEditButton;
    mButtons[kAnimButton].Reset();
    mButtons[kCamButton].Reset();
    ShowMenuButtons(kTextEditButton, true);
}
