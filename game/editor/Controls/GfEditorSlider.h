#pragma once
// The editors' drag control: a knob on the HUD that the mouse drags along one axis over a
// fixed number of pixels. Its value is the knob's offset from its home place, reported in
// 8 bits. The knob has three pictures, like the button: idle, grabbed and hovered.

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfBaseString.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfReferenceCountable.h"
#include "overlay/Hud/GfHudSprite.h"
#include "script/osi/MfOSIClassName.h"

class GcEditorSlider : public MxReferenceCountable {
public:
    enum MeState : MtUInt8 { kIdle = 0, kGrabbed = 1, kHovered = 2 };

    // The knob's home rectangle is x, y to x + width, y + height (16-bit sums); it starts
    // moved along its axis by the initial offset, which is not held to 0 ... travel. The
    // argument after travel has no effect. Nothing is shown.
    GcEditorSlider(const _McBaseString& name, MtUInt16 x, MtUInt16 y, MtUInt16 width, MtUInt16 height,
                   bool vertical, MtInt16 travel, MtInt16 unused, MtInt16 initialOffset);
    ~GcEditorSlider() override;

    // Shows or hides the current state's picture.
    void SetActive(bool active);
    // Moves the knob after the held pointer, steps the state and returns the value. Does not
    // look at mActive.
    MtUInt8 SetButtonState(MtUInt16 x, MtUInt16 y, bool down);
    // The same with the mouse driver's pointer and first button.
    MtUInt8 CheckButtonState();

    bool mActive = false;
    bool mVertical;
    McIdentifier mSpriteIDs[3];
    // Counted, so the knob can still be moved after the HUD has let go of its pictures.
    McAutoRefPtr<GcHudSprite> mKnobSprites[3];
    MtUInt8 mState = kIdle;
    MtUInt16 mLeft;
    MtUInt16 mTop;
    MtUInt16 mRight;
    MtUInt16 mBottom;
    MtUInt16 mHomeLeft;
    MtUInt16 mHomeTop;
    MtUInt16 mHomeRight;
    MtUInt16 mHomeBottom;
    MtInt16 mTravel;
    MtInt16 mInitialOffset;
    MtUInt16 mKnobHeight;
    MtUInt16 mKnobWidth;
    bool mDragging = false;
    // How far beyond the knob's ends, along the axis only, a drag keeps hold.
    MtInt16 mGrabSlack = 16;

private:
    bool OnKnob(MtUInt16 x, MtUInt16 y) const;
    // Centres the knob on the pointer's coordinate along the axis, held to the travel.
    void Follow(MtUInt16 pointer);
    void ChangeState(MtUInt8 state);
    MtUInt8 Value() const;
};

OSI_SCRIPT_CLASS(GcEditorSlider);
