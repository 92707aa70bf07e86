#pragma once
// A line of text on the HUD: drawn with its font from its text at every render, so a new text
// shows from the next frame on without any further call.

#include "foundation/MfAutoRefPtr.h"
#include "overlay/Fonts/MfTileFont.h"
#include "render/MfRenderObject.h"
#include "script/osi/MfOSIClassName.h"

// Vertical and horizontal parts or-ed together; 0 is the base line and the left edge.
enum MeFontJustify : MtUInt16 { kFontVBaseLine = 0, kFontHLeft = 0 };

class McTextObject : public McRenderObject {
public:
    McTextObject(float x, float y, float z, McTileFont* font, const McFixedStringTemplate<255>& text);

    int Render(McRenderNode* node) override;

    float mX;
    float mY;
    float mZ;
    McAutoRefPtr<McTileFont> mFont;
    McFixedStringTemplate<255> mString;
    bool mJustified = false;
    MeFontJustify mJustification = kFontVBaseLine;
    float mXScale = 1.0f;
    float mYScale = 1.0f;
};

OSI_SCRIPT_CLASS(McTextObject);
