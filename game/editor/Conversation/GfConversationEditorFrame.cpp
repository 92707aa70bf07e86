/*
 * Brings the editor in line with the conversation and frame the engine shows. SetFrameNum chooses
 * the record that InitFrame then reads, so it must be called first. InitFrame copies the frame's
 * camera settings into the lights and the mCam fields, which later camera clicks build on, and
 * then hides what the open menu does not own.
 */
#include "editor/Conversation/GfConversationEditor.h"

#include "overlay/Fonts/MfTextObject.h"

void GcConversationEditor::SetConvNum(MtUInt8 n)
{
    mConvNumText->mString.Format("%02d", n);
}

void GcConversationEditor::SetFrameNum(MtUInt8 n)
{
    mFrameNumText->mString.Format("%02d", n);
    // Dropped first, so a number out of range leaves none. With 5 frames, 5 picks index 4, while 0
    // and 6 pick nothing. The pointer is to the element itself, so the number must be set again
    // once frames are added or removed.
    mFrame = nullptr;
    if (mConvInfo && n >= 1 && n <= mConvInfo->frameData.size())
        mFrame = &mConvInfo->frameData[n - 1];
}

void GcConversationEditor::InitFrame()
{
    if (mConvInfo && mFrame)
        LightCamera();

    if (mMenu != kAnimButton)
        for (MtUInt8 button = kAnimHeroButton; button <= kTalk5Button; ++button)
            mButtons[button].SetActive(false);
    if (mMenu != kCamButton)
        for (MtUInt8 button = kLeftButton; button <= kWideButton; ++button)
            mButtons[button].SetActive(false);
    else
        // As opening the menu does, so that a lit distance never stands on a hidden button.
        ShowDistButtons(true);
    if (mMenu != kTextEditButton)
        CloseTextEdit();
}

// Clears the whole group first, so no light is left from the frame before. A word without a known
// target or angle leaves mCamTarget or mCamAngle at its earlier value.
void GcConversationEditor::LightCamera()
{
    for (MtUInt8 button = kLeftButton; button <= kWideButton; ++button)
        mButtons[button].Reset();

    if (mConvInfo->lineSide == kConvRight)
        mButtons[kRightButton].Set();
    else if (mConvInfo->lineSide == kConvLeft)
        mButtons[kLeftButton].Set();

    const MtULong word = mFrame->camPosTarg;
    // The single targets are tested first, so kConvBoth is recognised only in a word that has
    // neither of their bits.
    if (word & kConvRuk) {
        mButtons[kCamHeroButton].Set();
        mCamTarget = MtUInt16(kConvRuk);
    } else if (word & kConvChar) {
        mButtons[kCamPartnerButton].Set();
        mCamTarget = MtUInt16(kConvChar);
    } else if (word & kConvBoth) {
        mButtons[kCamHeroButton].Set();
        mButtons[kCamPartnerButton].Set();
        mCamTarget = MtUInt16(kConvBoth);
    }

    // In the order of the buttons, not of the bits.
    constexpr struct {
        MtULong angle;
        MtUInt8 button;
    } kAngles[] = {{kConvSide, kSideButton},
                   {kConvShldr, kShldrButton},
                   {kConvHead, kHeadButton},
                   {kConvTop, kTopButton}};
    for (const auto& angle : kAngles) {
        if (word & angle.angle) {
            mButtons[angle.button].Set();
            mCamAngle = MtUInt16(angle.angle);
            break;
        }
    }

    if (mFrame->camDist == kConvNone) {
        mCamDistButton = kNone;
    } else if (mFrame->camDist <= kConvWide) {
        // A distance of kConvXcu + 2 gives 9 + 2 = 11, the medium button. A value above kConvWide
        // lights nothing and leaves mCamDistButton as it was.
        mCamDistButton = MtUInt8(kXcuButton + mFrame->camDist - kConvXcu);
        mButtons[mCamDistButton].Set();
    }
}
