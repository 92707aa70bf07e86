/*
 * Turns clicks on the camera buttons into the bound frame's camera words and the conversation's
 * side. CheckCamButtons picks the group; SetTarget, SetAngle and SetDistance then update
 * mCamTarget, mCamAngle and mCamDistButton together with the lights, and the frame is written from
 * those. The groups depend on one another: shoulder and head shots take one target, a top shot
 * takes both, and a distance goes only with a head shot or a side shot of one target. Each handler
 * therefore corrects the other groups' state as well as its own.
 */
#include "editor/Conversation/GfConversationEditor.h"

bool GcConversationEditor::CheckCamButtons(MtUInt16 button, MtUInt8 click)
{
    if (button < kLeftButton || button > kWideButton)
        return false;
    // With nothing bound the click is still claimed, but no record is touched.
    if (!mFrame || !mConvInfo)
        return true;
    if (button <= kRightButton) {
        // A click that did not latch has switched a lit button off; lighting it again keeps one of
        // the pair chosen.
        if (click != GcEditorButton::kClickLatched) {
            mButtons[button].Set();
        } else if (button == kLeftButton) {
            mConvInfo->lineSide = kConvLeft;
            mButtons[kRightButton].Reset();
        } else {
            mConvInfo->lineSide = kConvRight;
            mButtons[kLeftButton].Reset();
        }
    } else if (button <= kCamPartnerButton) {
        SetTarget(MtUInt8(button), click);
        // Target and angle share one word, so it is rebuilt from both after either changes.
        mFrame->camPosTarg = MtULong(mCamTarget | mCamAngle);
    } else if (button <= kTopButton) {
        SetAngle(MtUInt8(button), click);
        mFrame->camPosTarg = MtULong(mCamTarget | mCamAngle);
    } else {
        SetDistance(MtUInt8(button), click);
    }
    return true;
}

// Side shot of the hero at medium distance: clicking the partner makes the target both, clears the
// distance and hides its buttons. Clicking the partner again leaves the hero alone and brings
// medium distance back.
void GcConversationEditor::SetTarget(MtUInt8 button, MtUInt8 click)
{
    const bool hero = button == kCamHeroButton;
    const MtUInt16 own = MtUInt16(hero ? kConvRuk : kConvChar);
    const MtUInt16 other = MtUInt16(hero ? kConvChar : kConvRuk);
    const MtUInt8 otherButton = hero ? kCamPartnerButton : kCamHeroButton;

    if (click != GcEditorButton::kClickLatched) {
        // One of two targets may be switched off, as the other remains.
        if (mCamTarget == kConvBoth && mCamAngle != kConvTop) {
            mCamTarget = other;
            if (mCamDistButton == kNone && mCamAngle == kConvSide) {
                ShowDistButtons(true);
                mFrame->camDist = kConvMid;
                mCamDistButton = kMidButton;
                mButtons[kMidButton].Set();
            }
        } else {
            // The only target, or a top shot, which always takes both.
            mButtons[button].Set();
        }
        return;
    }
    if (mCamAngle == kConvHead || mCamAngle == kConvShldr) {
        // These shots take one target.
        mCamTarget = own;
        mButtons[otherButton].Reset();
    } else if (mCamTarget == other) {
        mCamTarget = MtUInt16(kConvBoth);
        if (mCamDistButton != kNone && mCamAngle == kConvSide) {
            mFrame->camDist = kConvNone;
            mCamDistButton = kNone;
            ShowDistButtons(false);
        }
    } else {
        mCamTarget = own;
        ShowDistButtons(true);
    }
}

void GcConversationEditor::SetAngle(MtUInt8 button, MtUInt8 click)
{
    if (click != GcEditorButton::kClickLatched) {
        mButtons[button].Set();
        return;
    }
    // These tests need the previous angle, so they stand before mCamAngle is changed. Going
    // between shoulder and top leaves the distance buttons as they are.
    if (button == kShldrButton && mCamAngle != kConvTop)
        ShowDistButtons(false);
    if (button == kTopButton && mCamAngle != kConvShldr)
        ShowDistButtons(false);

    // From a shot of both, shoulder and head fall back to the hero.
    if ((button == kShldrButton || button == kHeadButton) && mCamTarget == kConvBoth) {
        mCamTarget = MtUInt16(kConvRuk);
        mButtons[kCamPartnerButton].Reset();
    } else if (button == kTopButton && mCamTarget != kConvBoth) {
        mCamTarget = MtUInt16(kConvBoth);
        mButtons[kCamHeroButton].Set();
        mButtons[kCamPartnerButton].Set();
    }

    // Indexed by the button's place in its group, so the order must follow the enum: Head is 7 - 5
    // = 2, giving kConvHead.
    constexpr MtULong kAngles[] = {kConvSide, kConvShldr, kConvHead, kConvTop};
    mCamAngle = MtUInt16(kAngles[button - kSideButton]);
    for (MtUInt8 other = kSideButton; other <= kTopButton; ++other)
        if (other != button)
            mButtons[other].Reset();

    // A distance already chosen survives a change between head and a side shot of one target;
    // medium is filled in only where a distance is needed and none is set, as when going from
    // shoulder to head.
    const bool chosen = mCamDistButton != kNone;
    if (button == kShldrButton || button == kTopButton) {
        if (chosen) {
            mFrame->camDist = kConvNone;
            mCamDistButton = kNone;
        }
    } else if (!chosen && (button == kHeadButton || mCamTarget != kConvBoth)) {
        ShowDistButtons(true);
        mFrame->camDist = kConvMid;
        mCamDistButton = kMidButton;
        mButtons[kMidButton].Set();
    } else if (chosen && button == kSideButton && mCamTarget == kConvBoth) {
        mFrame->camDist = kConvNone;
        mCamDistButton = kNone;
        ShowDistButtons(false);
    }
}

void GcConversationEditor::SetDistance(MtUInt8 button, MtUInt8 click)
{
    if (click != GcEditorButton::kClickLatched) {
        mButtons[button].Set();
        return;
    }
    // Counts on the distance values running in button order: button 10 is one past kXcuButton, so
    // it stores kConvXcu + 1. LightCamera does the reverse.
    mFrame->camDist = MtULong(button - kXcuButton) + kConvXcu;
    mCamDistButton = button;
    for (MtUInt8 other = kXcuButton; other <= kWideButton; ++other)
        if (other != button)
            mButtons[other].Reset();
}
