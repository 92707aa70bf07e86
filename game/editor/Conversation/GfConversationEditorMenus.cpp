/*
 * Runs the camera and animation menus, of which one at most is open, with mMenu naming it. In the
 * animation menu a character is chosen first, which shows its animation buttons; a click on one of
 * those then sets the animation on that character and in the current frame.
 */
#include "editor/Conversation/GfConversationEditor.h"

#include "cinema/Conversation/GfConversationEngine.h"

bool GcConversationEditor::CheckMenuButtons(MtUInt16 button, MtUInt8 click)
{
    if (button != kCamButton && button != kAnimButton)
        return false;
    ShowMenuButtons(mMenu, false);
    if (click == GcEditorButton::kClickLatched) {
        mMenu = MtUInt8(button);
        mButtons[button == kCamButton ? kAnimButton : kCamButton].Reset();
        // Typed text is committed here, since opening either menu ends text editing.
        CloseTextEdit();
        ShowMenuButtons(button, true);
    } else {
        mMenu = kNone;
    }
    return true;
}

bool GcConversationEditor::CheckAnimButtons(MtUInt16 button, MtUInt8 click)
{
    if (button < kAnimHeroButton || button > kTalk5Button)
        return false;
    if (button <= kAnimPartnerButton)
        ChooseAnimCharacter(MtUInt8(button), click);
    else
        ChooseAnimation(MtUInt8(button), click);
    return true;
}

GtConversationCharacter* GcConversationEditor::AnimCharacter(MtUInt8 button) const
{
    return button == kAnimHeroButton ? mRukChar : mPartnerChar;
}

void GcConversationEditor::ChooseAnimCharacter(MtUInt8 button, MtUInt8 click)
{
    const GtConversationCharacter* own = AnimCharacter(button);
    if (click != GcEditorButton::kClickLatched) {
        mAnimCharButton = kNone;
        ShowAnimButtons(own->mAnimCount, false);
        return;
    }
    const MtUInt8 other = button == kAnimHeroButton ? kAnimPartnerButton : kAnimHeroButton;
    // Hiding the other character's buttons has to come before showing this one's: both use the
    // same row, so the reverse order would hide buttons just shown.
    ShowAnimButtons(AnimCharacter(other)->mAnimCount, false);
    mButtons[other].Reset();
    mAnimCharButton = button;
    ShowAnimButtons(own->mAnimCount, true);
    // Only an animation the character has a shown button for is lit.
    if (own->mCurAnim < own->mAnimCount && own->mCurAnim < kAnimButtonCount)
        mButtons[kIdleButton + own->mCurAnim].Set();
}

void GcConversationEditor::ChooseAnimation(MtUInt8 button, MtUInt8 click)
{
    if (click != GcEditorButton::kClickLatched) {
        // Clicking the lit animation again would unlatch it; setting it back keeps the current
        // choice lit.
        mButtons[button].Set();
        return;
    }
    for (MtUInt8 other = kIdleButton; other <= kTalk5Button; ++other)
        if (other != button)
            mButtons[other].Reset();
    if (!mFrame)
        return;
    // Animations are numbered from the idle button: kIdleButton gives 0, the button two places on
    // gives 2.
    const MtUInt8 animation = MtUInt8(button - kIdleButton);
    if (mAnimCharButton == kAnimHeroButton) {
        // The character's value decides which button is lit when it is chosen again; the frame's
        // value is the one the save writes.
        mRukChar->mCurAnim = animation;
        mFrame->rukAnim = animation;
    } else {
        mPartnerChar->mCurAnim = animation;
        mFrame->charAnim = animation;
    }
    mChanged = true;
}
