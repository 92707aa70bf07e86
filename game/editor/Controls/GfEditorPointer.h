#pragma once
// The pointer of an open editor: a small arrow on the HUD with its tip at the mouse's cursor,
// drawn over everything else there, turned near the right and bottom edges to stay whole. While it is shown
// the editor holds the mouse: the game's own readers of it (the hero's turning and shots, the camera's mouse
// look) see it still, so moving to a button and clicking it touches nothing in the game.

#include "base/MfTypes.h"
#include "foundation/MfIdentifier.h"

class GcEditorPointer {
public:
    GcEditorPointer() = default;
    GcEditorPointer(const GcEditorPointer&) = delete;
    GcEditorPointer& operator=(const GcEditorPointer&) = delete;
    // Hidden and the mouse given back, if it was shown.
    ~GcEditorPointer();

    // Shows the arrow and holds the mouse, or hides it and lets the mouse go; showing it
    // twice holds the mouse once.
    void Show(bool show);
    bool IsShown() const { return mShown; }

    // The cursor, held to the screen, and whether the first mouse button is down, as an editor's
    // controls take them; the arrow moves there and comes to the top of the HUD.
    void Read(MtUInt16& x, MtUInt16& y, bool& down);

    // The arrow's picture, below the editors' art.
    static constexpr const char* kArt = "Root/Data/Art/Editor/Pointer";
    // Its side in the 640 by 480 layout; it scales as the editors' controls do.
    static constexpr float kSide = 24.0f;

    McIdentifier mSpriteID = kNoIdentifier;

private:
    void Place(MtUInt16 x, MtUInt16 y);

    bool mShown = false;
};
