/*
 * Keeps a clickable rectangle and its three HUD pictures in step. The constructor registers one
 * picture per state, and later changes go through ChangeState, which swaps the pictures.
 * SetButtonState reports a click on release, while Set and Reset let the owner force a state
 * without one. Only the button with mHoldsSprites set removes the pictures, so a move leaves a
 * single holder.
 */
#include "editor/Controls/GfEditorButton.h"

#include "Directors/GfHudDirector.h"
#include "editor/Controls/GfControlSprite.h"

GcEditorButton::GcEditorButton(const _McBaseString& name, MtUInt16 x, MtUInt16 y, MtUInt16 width,
                               MtUInt16 height)
    : mLeft(x), mTop(y), mRight(MtUInt16(x + width)), mBottom(MtUInt16(y + height))
{
    for (MtUInt8 state = kNormal; state <= kLatched; ++state) {
        const McAutoRefPtr<GcHudSprite> sprite =
            GrMakeControlSprite(name, state, mLeft, mTop, mRight, mBottom);
        mSpriteIDs[state] = GcHudDirector::AddSprite(*sprite);
        sprite->SetZDepth(0.0f);
    }
}

GcEditorButton::GcEditorButton(GcEditorButton&& other) noexcept
    : MxReferenceCountable(), mActive(other.mActive), mState(other.mState), mWasDown(other.mWasDown),
      mLeft(other.mLeft), mTop(other.mTop), mRight(other.mRight), mBottom(other.mBottom),
      mHoldsSprites(other.mHoldsSprites)
{
    for (int i = 0; i < 3; ++i)
        mSpriteIDs[i] = other.mSpriteIDs[i];
    other.mHoldsSprites = false;
}

GcEditorButton::~GcEditorButton()
{
    if (!mHoldsSprites)
        return;
    for (const McIdentifier id : mSpriteIDs)
        GcHudDirector::Remove(id);
}

void GcEditorButton::SetActive(bool active)
{
    mActive = active;
    if (active)
        GcHudDirector::Show(mSpriteIDs[mState]);
    else
        GcHudDirector::Hide(mSpriteIDs[mState]);
}

MtUInt8 GcEditorButton::SetButtonState(MtUInt16 x, MtUInt16 y, bool down)
{
    const bool inside = mLeft <= x && x <= mRight && mTop <= y && y <= mBottom;
    MtUInt8 result = kNoClick;
    if (inside) {
        if (down && mState == kNormal) {
            // Only the current level is tested, so dragging in with the mouse button held also
            // counts as a press.
            ChangeState(kPressed);
        } else if (!down && mState == kPressed) {
            ChangeState(kLatched);
            result = kClickLatched;
        } else if (!down && mState == kLatched && mWasDown) {
            // mWasDown is false after the latching release, so a pointer resting here does not
            // unlatch the button on the next frame.
            ChangeState(kNormal);
            result = kClickReleased;
        }
    } else if (mState == kPressed) {
        ChangeState(kNormal);
    }
    mWasDown = down;
    return result;
}

void GcEditorButton::ChangeState(MtUInt8 state)
{
    if (state == mState)
        return;
    GcHudDirector::Hide(mSpriteIDs[mState]);
    mState = state;
    GcHudDirector::Show(mSpriteIDs[mState]);
}
