#pragma once
// The editors' clickable control: a screen rectangle drawn with one of three HUD pictures,
// normal, pressed or latched. Its owner passes the pointer and the first mouse button once a
// frame; a press and release inside latches the button, the next one releases it.

#include "foundation/MfBaseString.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfReferenceCountable.h"
#include "script/osi/MfOSIClassName.h"

class GcEditorButton : public MxReferenceCountable {
public:
    enum MeState : MtUInt8 { kNormal = 0, kPressed = 1, kLatched = 2 };
    // What SetButtonState reports.
    enum MeClick : MtUInt8 { kNoClick = 0, kClickLatched = 1, kClickReleased = 2 };

    // Registers the three pictures with the HUD, none shown. All four edges belong to the
    // button: right is x + width and bottom y + height, kept to 16 bits.
    GcEditorButton(const _McBaseString& name, MtUInt16 x, MtUInt16 y, MtUInt16 width, MtUInt16 height);
    // The pictures pass to the new button; the one moved from removes nothing.
    GcEditorButton(GcEditorButton&& other) noexcept;
    GcEditorButton(const GcEditorButton&) = delete;
    GcEditorButton& operator=(const GcEditorButton&) = delete;
    // Removes the pictures it holds from the HUD.
    ~GcEditorButton() override;

    // Shows or hides the current state's picture; the other two stay hidden.
    void SetActive(bool active);
    // Steps the state by the pointer and the button; changes of picture do not look at
    // mActive.
    MtUInt8 SetButtonState(MtUInt16 x, MtUInt16 y, bool down);
    void Reset() { ChangeState(kNormal); }
    void Set() { ChangeState(kLatched); }

    bool mActive = false;
    McIdentifier mSpriteIDs[3];
    MtUInt8 mState = kNormal;
    bool mWasDown = false;
    MtUInt16 mLeft;
    MtUInt16 mTop;
    MtUInt16 mRight;
    MtUInt16 mBottom;
    bool mHoldsSprites = true;

private:
    // Hides the old picture and shows the new one; nothing when the state stays.
    void ChangeState(MtUInt8 state);
};

OSI_SCRIPT_CLASS(GcEditorButton);
// Keeps the script classes "GcEditorButton" and "GcEditorSlider" in a static link.
void GrLinkEditorControlScripts();
