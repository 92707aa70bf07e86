/*
 * Drives a draggable knob and turns its place into a number. On each call SetButtonState tests the
 * pointer against the knob's current rectangle, moves the knob through Follow while the button is
 * held, and swaps the shown picture. The home rectangle is set once in the constructor; the
 * current one moves, and the value is the distance between the two along the axis. All three
 * pictures are put on the HUD at construction and share the current rectangle, so changing state
 * only hides one and shows another.
 */
#include "editor/Controls/GfEditorSlider.h"

#include "Area/Controls/GfMouseDriver.h"
#include "Directors/GfHudDirector.h"
#include "editor/Controls/GfControlSprite.h"

GcEditorSlider::GcEditorSlider(const _McBaseString& name, MtUInt16 x, MtUInt16 y, MtUInt16 width,
                               MtUInt16 height, bool vertical, MtInt16 travel, MtInt16, MtInt16 initialOffset)
    : mVertical(vertical), mLeft(x), mTop(y), mRight(MtUInt16(x + width)), mBottom(MtUInt16(y + height)),
      mHomeLeft(mLeft), mHomeTop(mTop), mHomeRight(mRight), mHomeBottom(mBottom), mTravel(travel),
      mInitialOffset(initialOffset), mKnobHeight(height), mKnobWidth(width)
{
    // The home fields have already taken the unshifted rectangle, as members are initialised
    // before this body runs, so a starting offset of 30 reads back as 30.
    if (vertical) {
        mTop = MtUInt16(mTop + initialOffset);
        mBottom = MtUInt16(mBottom + initialOffset);
    } else {
        mLeft = MtUInt16(mLeft + initialOffset);
        mRight = MtUInt16(mRight + initialOffset);
    }
    for (MtUInt8 state = kIdle; state <= kHovered; ++state) {
        mKnobSprites[state] = GrMakeControlSprite(name, state, mLeft, mTop, mRight, mBottom);
        mSpriteIDs[state] = GcHudDirector::AddSprite(*mKnobSprites[state]);
    }
}

GcEditorSlider::~GcEditorSlider()
{
    for (const McIdentifier id : mSpriteIDs)
        GcHudDirector::Remove(id);
}

void GcEditorSlider::SetActive(bool active)
{
    mActive = active;
    if (active)
        GcHudDirector::Show(mSpriteIDs[mState]);
    else
        GcHudDirector::Hide(mSpriteIDs[mState]);
}

MtUInt8 GcEditorSlider::SetButtonState(MtUInt16 x, MtUInt16 y, bool down)
{
    if (!OnKnob(x, y)) {
        // Also when idle already: the idle picture is hung again, over the others.
        GcHudDirector::Hide(mSpriteIDs[mState]);
        mState = kIdle;
        GcHudDirector::Show(mSpriteIDs[mState]);
    } else if (down) {
        // No press edge is looked for: a button already down when the pointer reaches the knob
        // grabs it as well.
        Follow(mVertical ? y : x);
        if (!mDragging) {
            ChangeState(kGrabbed);
            mDragging = true;
        }
    } else {
        ChangeState(kHovered);
    }
    // Cleared only after OnKnob was asked, so the call that sees the release still uses the wider
    // drag bounds.
    if (!down)
        mDragging = false;
    return Value();
}

MtUInt8 GcEditorSlider::CheckButtonState()
{
    MtUInt16 x = 0, y = 0;
    GcMouseDriver::GetMousePosition(x, y);
    return SetButtonState(x, y, (GcMouseDriver::GetMouseB() & 1) != 0);
}

bool GcEditorSlider::OnKnob(MtUInt16 x, MtUInt16 y) const
{
    if (mLeft <= x && x <= mRight && mTop <= y && y <= mBottom)
        return true;
    if (!mDragging)
        return false;
    // Wider than 16 bits: a bound below 0 lets every coordinate from 0 up in.
    const int slack = mGrabSlack;
    if (mVertical)
        return mLeft <= x && x <= mRight && int(mTop) - slack <= y && y <= int(mBottom) + slack;
    return int(mLeft) - slack <= x && x <= int(mRight) + slack && mTop <= y && y <= mBottom;
}

// With a knob 20 wide, home 100 to 120 and travel 200, a pointer at 150 gives 140 to 160, value
// 40. At 105 the low edge would be 95, so the knob goes home; at 400 the high edge would pass 320,
// so it stops at 300 to 320, value 200.
void GcEditorSlider::Follow(MtUInt16 pointer)
{
    const int half = MtInt16(mVertical ? mKnobHeight : mKnobWidth) / 2;
    const MtInt16 lo = MtInt16(pointer - half);
    const MtInt16 hi = MtInt16(pointer + half);
    const MtUInt16 homeLow = mVertical ? mHomeTop : mHomeLeft;
    const MtUInt16 homeHigh = mVertical ? mHomeBottom : mHomeRight;
    MtUInt16& low = mVertical ? mTop : mLeft;
    MtUInt16& high = mVertical ? mBottom : mRight;
    if (lo < int(homeLow)) {
        low = homeLow;
        high = homeHigh;
    } else if (int(hi) > int(mTravel) + int(homeHigh)) {
        low = MtUInt16(homeLow + mTravel);
        high = MtUInt16(homeHigh + mTravel);
    } else {
        low = MtUInt16(lo);
        high = MtUInt16(hi);
    }
    // The hidden pictures move too, so that a later state change shows the next one in the right
    // place.
    for (const McAutoRefPtr<GcHudSprite>& sprite : mKnobSprites)
        sprite->SetPosition(float(mLeft), float(mTop), float(mRight), float(mBottom));
}

void GcEditorSlider::ChangeState(MtUInt8 state)
{
    if (state == mState)
        return;
    GcHudDirector::Hide(mSpriteIDs[mState]);
    mState = state;
    GcHudDirector::Show(mSpriteIDs[mState]);
}

// Only the low 8 bits are kept: an offset of 40 gives 40, one of 300 gives 44.
MtUInt8 GcEditorSlider::Value() const
{
    return MtUInt8(mVertical ? mTop - mHomeTop : mLeft - mHomeLeft);
}
